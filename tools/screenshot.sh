#!/bin/sh
# Draws Swapflow and Pickflow in the middle of a run into docs/swapflow.png
# and docs/pickflow.png, Swapflow in English into docs/swapflow-en.png, on a
# virtual screen and a temporary data folder, and the icon's two images into
# packaging/.
#
#   tools/screenshot.sh BUILD_DIR
#
# BUILD_DIR must hold a built trainer_screenshot (its target is in tools/).
set -eu

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)

tool=
for candidate in "$build/tools/trainer_screenshot" "$build/trainer_screenshot"; do
    if [ -x "$candidate" ]; then
        tool=$candidate
        break
    fi
done
if [ -z "$tool" ]; then
    echo "no trainer_screenshot in $build: build that target first" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$tool" "$work/"
mkdir -p "$root/docs" "$root/packaging"

shoot() {
    (cd "$work" && LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
        xvfb-run -a -s "-screen 0 1024x768x24" ./trainer_screenshot "$@")
}

# Steps chosen to stop on a comparison: its box green, the compared rows
# selected, the fields light red and the decision's marker lit.
shoot swapflow "$root/docs/swapflow.png" 6
shoot pickflow "$root/docs/pickflow.png" 7
shoot swapflow "$root/docs/swapflow-en.png" 6 en
shoot icons "$root/packaging"
echo "wrote docs/swapflow.png, docs/pickflow.png, docs/swapflow-en.png," \
    "packaging/swapflow_16.png, packaging/swapflow_32.png"
