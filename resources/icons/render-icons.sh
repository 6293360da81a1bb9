#!/bin/sh
# Regenerates png/ from svg/ and the resource list ../trovix.qrc. Needs the Qt SVG
# development files (qt6-svg-dev); the build itself only uses the committed PNG files.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tool=$(mktemp -d)
trap 'rm -rf "$tool"' EXIT
g++ -std=c++20 -fPIC -O1 -o "$tool/render-icons" "$here/render-icons.cpp" \
    $(pkg-config --cflags --libs Qt6Svg Qt6Gui Qt6Core)
rm -rf "$here/png"
mkdir -p "$here/png"
QT_QPA_PLATFORM=offscreen "$tool/render-icons" "$here/svg" "$here/png"
{
    echo '<!DOCTYPE RCC>'
    echo '<RCC version="1.0">'
    echo '  <qresource prefix="/icons">'
    for f in "$here"/png/*.png; do
        name=$(basename "$f")
        echo "    <file alias=\"$name\">icons/png/$name</file>"
    done
    echo '  </qresource>'
    echo '</RCC>'
} >"$here/../trovix.qrc"
