#!/bin/sh
# Regenerates png/ from svg/. Needs the Qt SVG development files (qt6-svg-dev); the build
# itself only uses the committed PNG files.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tool=$(mktemp -d)
trap 'rm -rf "$tool"' EXIT
g++ -std=c++20 -fPIC -O1 -o "$tool/render-icons" "$here/render-icons.cpp" \
    $(pkg-config --cflags --libs Qt6Svg Qt6Gui Qt6Core)
mkdir -p "$here/png"
QT_QPA_PLATFORM=offscreen "$tool/render-icons" "$here/svg" "$here/png"
