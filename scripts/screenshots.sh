#!/usr/bin/env bash
# Pictures of the plug-in's real dialogs for the docs: lumek-host.exe runs under Wine on a virtual
# X display with UI scripts that open every dialog and every page of the parameter sheet, for a
# General and for a Specific project; the Win32 driver takes a picture of each before every action
# of the script (LUMEK_SCREENSHOT_DIR), so that each shows it as the user left it. The pictures
# land in docs/screenshots/ as PNG files.
#
#   scripts/screenshots.sh [WINDOWS_BIN_DIR]
#
# WINDOWS_BIN_DIR (default: $LUMEK_WINDOWS_BIN_DIR, else build/windows/bin) holds lumek-host.exe,
# ANECB.dll and a LUMEK.DLL built with the win32 dialog backend
# (cmake --preset windows -DLUMEK_DIALOG_BACKEND=win32). Needs wine, fonts-wine, xvfb-run and python3.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bin=${1:-${LUMEK_WINDOWS_BIN_DIR:-$root/build/windows/bin}}
bin=$(cd "$bin" && pwd)
scripts=$root/standin/win32driver/screenshots
samples=$root/standin/samples
out=$root/docs/screenshots

for file in lumek-host.exe LUMEK.DLL ANECB.dll; do
    [ -f "$bin/$file" ] || { echo "screenshots.sh: no $bin/$file" >&2; exit 2; }
done
if ! grep -q CreateDialogIndirectParamA "$bin/LUMEK.DLL"; then
    echo "screenshots.sh: $bin/LUMEK.DLL has the headless dialog backend; build it with -DLUMEK_DIALOG_BACKEND=win32" >&2
    exit 2
fi

work=$root/build/screenshots
prefix=$work/wineprefix
mkdir -p "$work"

# Wine's own fonts (Debian's fonts-wine) in the prefix's Fonts folder: this Wine does not load them
# from its data folder, and without them the dialogs take a stand-in for "MS Sans Serif" and the
# close box of every caption shows the letter of the missing symbol font.
wine_fonts=/usr/share/wine/fonts
if [ ! -f "$wine_fonts/marlett.ttf" ]; then
    echo "screenshots.sh: no $wine_fonts/marlett.ttf (scripts/install-deps.sh windows installs fonts-wine)" >&2
    exit 2
fi
if [ ! -e "$prefix/system.reg" ]; then
    xvfb-run -a bash -c 'scripts/wine-run.sh --prefix "$0" --start && scripts/wine-run.sh --prefix "$0" --stop' "$prefix"
fi
mkdir -p "$prefix/drive_c/windows/Fonts"
cp -u "$wine_fonts"/* "$prefix/drive_c/windows/Fonts/"

# The configuration beside the plug-in: the built-in one, with the macros that only a
# configuration file supplies: the element property of the Output page and the four descriptions
# of the Fluid Properties page (a General project shows the two-line labels; a Specific one the
# one-line labels, its two-line labels being empty).
ini=$work/LUMEK.INI
awk '
    { print }
    $0 == "[GENERAL]" || $0 == "[SOLUTE-VAR]" || $0 == "[ENERGY]" { print "@permeabilities@=permeabilities" }
    $0 == "[SOLUTE-CONST]" { print "@permeabilities@=hydraulic conductivities" }
    $0 == "[GENERAL]" {
        print "@SIGW Title2@=Molecular diffusivity of solute in fluid, or thermal conductivity of fluid"
        print "@VISC0 Lable2@=Fluid viscosity, or scale factor for the viscosity computed from temperature"
    }
    $0 == "[SOLUTE-VAR]" || $0 == "[SOLUTE-CONST]" {
        print "@SIGW Title1@=Molecular diffusivity of solute in fluid"
        print "@SIGW Title2@="
        print "@VISC0 Lable1@=Fluid viscosity"
        print "@VISC0 Lable2@="
    }
    $0 == "[ENERGY]" {
        print "@SIGW Title1@=Thermal conductivity of fluid"
        print "@SIGW Title2@="
        print "@VISC0 Lable1@=Scale factor for the viscosity computed from temperature"
        print "@VISC0 Lable2@="
    }' "$root/src/templates/data/LUMEK.INI" >"$ini"

# One lumek-host.exe session; its pictures go to $work/NAME/pictures.
session() { # NAME COMMANDS...
    local name=$1
    shift
    rm -rf "${work:?}/$name"
    mkdir -p "$work/$name/folder" "$work/$name/out" "$work/$name/pictures"
    cp "$samples/LUMEK.MET" "$ini" "$work/$name/folder/"
    if ! LUMEK_SCREENSHOT_DIR="Z:$work/$name/pictures" \
        xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/wine-run.sh --prefix "$prefix" \
        "$bin/lumek-host.exe" --folder "Z:$work/$name/folder" --out "Z:$work/$name/out" "$@" \
        >"$work/$name/log.txt" 2>&1; then
        cat "$work/$name/log.txt" >&2
        echo "screenshots.sh: the $name session failed" >&2
        exit 1
    fi
}

session general new --script "$scripts/general-project.ui" \
    -- run --script "$scripts/run-dialog.ui" \
    -- postproc "$samples/demo-run/demo.D5" --select all --summary
session user-specified new --script "$scripts/user-specified-project.ui"

# BMP pictures to PNG files named KIND-CAPTION (the sheet's pages by their tab): lower case,
# words joined by '-'.
mkdir -p "$out"
python3 - "$work" "$out" <<'EOF'
import os, re, struct, sys, zlib

work, out = sys.argv[1], sys.argv[2]
sheet = "LUMEK Non-Spatial Information (UNIT K1) - "

def slug(text):
    return re.sub(r"[^a-z0-9]+", "-", text.lower()).strip("-")

def png(path, width, height, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))

def bmp_rows(path):
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 24 or width <= 0 or height == 0:
        raise ValueError(path + ": not a 24-bit picture")
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        start = offset + y * stride
        bgr = data[start:start + width * 3]
        rows.append(b"".join(bgr[i:i + 3][::-1] for i in range(0, len(bgr), 3)))  # BGR to RGB
    if height > 0:
        rows.reverse()
    return width, abs(height), rows

for kind in ("general", "user-specified"):
    folder = os.path.join(work, kind, "pictures")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".bmp"):
            continue
        caption = name[:-4]
        if kind == "user-specified" and not caption.startswith(sheet):
            continue  # the other dialogs look the same for both kinds of project
        label = "sheet-" + caption[len(sheet):] if caption.startswith(sheet) else caption
        target = os.path.join(out, kind + "-" + slug(label) + ".png")
        png(target, *bmp_rows(os.path.join(folder, name)))
        print(target)
EOF
