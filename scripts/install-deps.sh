#!/usr/bin/env bash
# Installs what the build and the tests need on Debian, and nothing that is already there.
# Usage: scripts/install-deps.sh [linux|windows|all|render]   (default: all)
# "render" adds ParaView (about 1.3 GB installed) for scripts/render-series.sh; its Python module
# also serves the VTK read-back test, in place of python3-vtk9, which it conflicts with.
set -euo pipefail
what=${1:-all}

linux_packages=(cmake ninja-build g++ libgtest-dev libgmock-dev googletest python3 zlib1g-dev)
windows_packages=(g++-mingw-w64-i686 mingw-w64-i686-dev libz-mingw-w64-dev wine wine32 xvfb xauth fonts-wine unzip)
extra_packages=(clang libclang-rt-14-dev librsvg2-bin libbenchmark-dev)
# The VTK library for Python (about 320 MB installed with what it needs), unless ParaView's is there.
if ! dpkg-query -W -f='${Status}' python3-paraview 2>/dev/null | grep -q "install ok installed"; then
    extra_packages+=(python3-vtk9)
fi
render_packages=(paraview python3-paraview xvfb xauth)

packages=()
case "$what" in
    linux) packages=("${linux_packages[@]}") ;;
    windows) packages=("${linux_packages[@]}" "${windows_packages[@]}") ;;
    all) packages=("${linux_packages[@]}" "${windows_packages[@]}" "${extra_packages[@]}") ;;
    render) packages=("${linux_packages[@]}" "${render_packages[@]}") ;;
    *) echo "usage: $0 [linux|windows|all|render]" >&2; exit 2 ;;
esac

needs_i386=0
missing=()
for p in "${packages[@]}"; do
    name=$p
    [ "$p" = wine32 ] && { name=wine32:i386; needs_i386=1; }
    if ! dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$name")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

commands=()
if [ $needs_i386 -eq 1 ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    commands+=("dpkg --add-architecture i386")
fi
commands+=("apt-get update" "DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}")

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run as root:" >&2
    for c in "${commands[@]}"; do echo "    sudo sh -c '$c'" >&2; done
    exit 1
fi

echo "Installing: ${missing[*]}"
for c in "${commands[@]}"; do
    sh -c "$c" >/dev/null
done
