#!/usr/bin/env bash
# Validates the desktop entries and the AppStream metainfo, builds the Debian
# package of a configured and built tree, and checks its control fields and
# contents; then unpacks it into a fresh root and asks both programs there
# for their version, with no display.
#
#   tools/check-package.sh BUILD_DIR
set -euo pipefail

if [ $# -ne 1 ]; then
    echo "usage: $0 BUILD_DIR" >&2
    exit 2
fi
build=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
fail() {
    echo "check-package: $*" >&2
    exit 1
}

desktop-file-validate "$root"/packaging/*.desktop
appstreamcli validate --no-net "$build"/packaging/*.metainfo.xml

(cd "$build" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/sort-trainers_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no package $deb"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = sort-trainers ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version)"
depends=$(field Depends)
for package in libqt6core6 libqt6gui6 libqt6widgets6 fonts-ipafont-gothic xdg-utils; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(
    ./usr/bin/swapflow ./usr/bin/pickflow
    ./usr/share/applications/io.github.sorttrainers.Swapflow.desktop
    ./usr/share/applications/io.github.sorttrainers.Pickflow.desktop
    ./usr/share/metainfo/io.github.sorttrainers.Swapflow.metainfo.xml
    ./usr/share/metainfo/io.github.sorttrainers.Pickflow.metainfo.xml
    ./usr/share/icons/hicolor/scalable/apps/io.github.sorttrainers.SortTrainer.svg
    ./usr/share/doc/sort-trainers/copyright
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/io.github.sorttrainers.SortTrainer.png")
done
for path in "${expected[@]}"; do
    grep -Fxq "$path" <<<"$contents" || fail "the package lacks $path"
done

fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
dpkg-deb -x "$deb" "$fresh"
for program in swapflow pickflow; do
    file "$fresh/usr/bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$fresh/usr/bin/$program" --version >/dev/null ||
        fail "$program --version failed"
    # The English translation travels inside the program.
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= \
        "$fresh/usr/bin/$program" --lang en --trace "$fresh/none.txt" 2>&1 >/dev/null || true)
    [ "$said" = "Could not read “none.txt”." ] || fail "$program --lang en said: $said"
done
cmp -s "$fresh/usr/share/icons/hicolor/16x16/apps/io.github.sorttrainers.SortTrainer.png" \
    "$root/packaging/icon_16.png" || fail "the 16 px icon is not packaging/icon_16.png"
echo "check-package: $(basename "$deb") is complete"
