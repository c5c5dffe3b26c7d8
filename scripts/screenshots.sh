#!/usr/bin/env bash
# Pictures of the plug-in's real dialogs for the docs, made from the release package as a user
# gets it: the package's tools/lumek-host.exe runs its LUMEK.DLL under Wine on a virtual X display,
# with the package's module files beside the plug-in, and UI scripts that open every dialog and
# every page of the parameter sheet, for a General and for a Specific project; the Win32 driver
# takes a picture of each before every action of the script (LUMEK_SCREENSHOT_DIR), so that each
# shows it as the user left it. One more picture shows the Fluid Properties page of a Specific
# project with the built-in configuration (no LUMEK.INI), whose labels show their macro names.
# The pictures land in docs/screenshots/ as PNG files.
#
#   scripts/screenshots.sh [PACKAGE_ZIP]
#
# PACKAGE_ZIP defaults to build/windows/package/LUMEK-<version>-win32.zip (scripts/package.sh makes
# it). Needs wine, fonts-wine, xvfb-run, unzip and python3.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
version=$(sed -n 's/^project(LUMEK VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip=${1:-$root/build/windows/package/LUMEK-$version-win32.zip}
scripts=$root/standin/win32driver/screenshots
samples=$root/standin/samples
out=$root/docs/screenshots

[ -f "$zip" ] || { echo "screenshots.sh: no package $zip (scripts/package.sh makes it)" >&2; exit 2; }
work=$root/build/screenshots
prefix=$work/wineprefix
mkdir -p "$work"
rm -rf "$work/package"
unzip -q "$zip" -d "$work/package"
package=$(echo "$work"/package/LUMEK-*-win32)
for file in LUMEK.DLL LUMEK.INI LUMEK.VAL LUMEK.LAY sample/LUMEK.MET tools/lumek-host.exe tools/ANECB.dll; do
    [ -f "$package/$file" ] || { echo "screenshots.sh: the package has no $file" >&2; exit 2; }
done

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

# One session of the package's lumek-host.exe, the plug-in run from a copy in $work/NAME/folder
# beside the given module files of the package; its pictures go to $work/NAME/pictures.
session() { # NAME "MODULE FILES" COMMANDS...
    local name=$1 files=$2 file
    shift 2
    rm -rf "${work:?}/$name"
    mkdir -p "$work/$name/folder" "$work/$name/out" "$work/$name/pictures"
    for file in $files; do
        cp "$package/$file" "$work/$name/folder/"
    done
    if ! LUMEK_SCREENSHOT_DIR="Z:$work/$name/pictures" \
        xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/wine-run.sh --prefix "$prefix" \
        "$package/tools/lumek-host.exe" --folder "Z:$work/$name/folder" --out "Z:$work/$name/out" "$@" \
        >"$work/$name/log.txt" 2>&1; then
        cat "$work/$name/log.txt" >&2
        echo "screenshots.sh: the $name session failed" >&2
        exit 1
    fi
}

module_files="LUMEK.INI LUMEK.VAL LUMEK.LAY sample/LUMEK.MET"
session general "$module_files" new --script "$scripts/general-project.ui" \
    -- run --script "$scripts/run-dialog.ui" \
    -- postproc "$samples/demo-run/demo.D5" --select all --summary
session user-specified "$module_files" new --script "$scripts/user-specified-project.ui"
session built-in "" new --script "$scripts/user-specified-project.ui"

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

for kind in ("general", "user-specified", "built-in"):
    folder = os.path.join(work, kind, "pictures")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".bmp"):
            continue
        caption = name[:-4]
        if kind == "user-specified" and not caption.startswith(sheet):
            continue  # the other dialogs look the same for both kinds of project
        if kind == "built-in" and caption != sheet + "Fluid Properties":
            continue  # the built-in configuration leaves macro names on this page (and on Output)
        label = "sheet-" + caption[len(sheet):] if caption.startswith(sheet) else caption
        target = os.path.join(out, kind + "-" + slug(label) + ".png")
        png(target, *bmp_rows(os.path.join(folder, name)))
        print(target)
EOF
