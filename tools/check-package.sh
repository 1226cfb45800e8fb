#!/usr/bin/env bash
# Validates the desktop entries and the AppStream metainfo, builds the Debian
# package of a configured and built tree, runs lintian on it (pedantic: any
# error or warning fails; information lines are printed), and checks its
# control fields and contents, its manual pages as man finds them; that both
# programs in it are hardened (PIE, BIND_NOW, full RELRO,
# stack protector, fortified calls); that both ask for their version, with no
# display, unpacked into a fresh root, and that there, with share/doc left
# out, a program run as root writes nothing beside itself (nor in /usr/bin,
# where root may make a mount namespace); and that a second
# package, built from a copy of the sources in other folders a little later,
# is byte for byte the same.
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

# Built as the README says, dated by the commit.
(cd "$build" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/sort-trainers_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no package $deb"

# lintian refuses nothing as root but says so; that line is left out.
lintian --info --pedantic --fail-on error,warning "$deb" 2> >(grep -v 'root privileges' >&2) ||
    fail "lintian found errors or warnings"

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
    ./usr/share/icons/hicolor/scalable/apps/io.github.sorttrainers.Swapflow.svg
    ./usr/share/icons/hicolor/scalable/apps/io.github.sorttrainers.Pickflow.svg
    ./usr/share/doc/sort-trainers/copyright
    ./usr/share/doc/sort-trainers/changelog.gz
    ./usr/share/man/man1/swapflow.1.gz ./usr/share/man/man1/pickflow.1.gz
    ./usr/share/man/ja/man1/swapflow.1.gz ./usr/share/man/ja/man1/pickflow.1.gz
)
for size in 16 22 24 32 48 64 128 256; do
    for program in Swapflow Pickflow; do
        expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/io.github.sorttrainers.$program.png")
    done
done
for path in "${expected[@]}"; do
    grep -Fxq "$path" <<<"$contents" || fail "the package lacks $path"
done

fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
dpkg-deb -x "$deb" "$fresh"
for program in swapflow pickflow; do
    binary="$fresh/usr/bin/$program"
    file "$binary" | grep -q ', stripped' || fail "$program is not stripped"
    readelf -hW "$binary" | grep -Eq 'Type:[[:space:]]+DYN' || fail "$program is not PIE"
    dynamic=$(readelf -dW "$binary")
    grep -Eq 'FLAGS_1.*PIE' <<<"$dynamic" || fail "$program is not marked PIE"
    grep -Eq '\(FLAGS\).*BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic" || fail "$program lacks BIND_NOW"
    readelf -lW "$binary" | grep -q GNU_RELRO || fail "$program lacks RELRO"
    symbols=$(readelf --dyn-syms -W "$binary")
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program has no stack protector"
    grep -Eq '__[a-z0-9_]+_chk@' <<<"$(grep -v __stack_chk_fail <<<"$symbols")" ||
        fail "$program calls no fortified function"
    readelf -SW "$binary" | grep -Eq '\.comment|\.note[[:space:]]' && fail "$program keeps .comment or .note"
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$fresh/usr/bin/$program" --version) ||
        fail "$program --version failed"
    [ "$said" = "${program^} $version" ] || fail "$program --version said: $said"
    # The English translation travels inside the program.
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= \
        "$fresh/usr/bin/$program" --lang en --trace "$fresh/none.txt" 2>&1 >/dev/null || true)
    [ "$said" = "Could not read “none.txt”." ] || fail "$program --lang en said: $said"
done
for program in swapflow pickflow; do
    page=$(MANPATH="$fresh/usr/share/man" man -P cat "$program" 2>/dev/null)
    grep -q "^${program^^}(1)" <<<"$page" || fail "man $program shows no page"
    page=$(MANPATH="$fresh/usr/share/man" man -L ja -P cat "$program" 2>/dev/null)
    grep -q '^名前' <<<"$page" || fail "man -L ja $program shows no Japanese page"
done
# One version: the package's, the programs', the metainfo's latest release
# and the changelog's.
changelog=$(zcat "$fresh/usr/share/doc/sort-trainers/changelog.gz")
[[ "${changelog%%$'\n'*}" == "sort-trainers ($version) "* ]] ||
    fail "the changelog's first entry is not $version"
for program in Swapflow Pickflow; do
    grep -q "<release version=\"$version\"" \
        "$fresh/usr/share/metainfo/io.github.sorttrainers.$program.metainfo.xml" ||
        fail "$program's metainfo has no release $version"
    entry="$fresh/usr/share/applications/io.github.sorttrainers.$program.desktop"
    grep -qx "Icon=io.github.sorttrainers.$program" "$entry" ||
        fail "$program's desktop entry names another icon"
    # English defaults, each with its Japanese; Name twice: the entry's and
    # its action's.
    for key in Name GenericName Comment; do
        [ "$(grep -c "^$key=[ -~]*$" "$entry")" = "$(grep -c "^$key\[ja\]=" "$entry")" ] &&
            grep -q "^$key\[ja\]=" "$entry" || fail "$program's desktop entry lacks $key or $key[ja]"
    done
    [ "$(grep -c '^Name\[ja\]=' "$entry")" = 2 ] || fail "$program's action has no Japanese name"
done
cmp -s "$fresh/usr/share/icons/hicolor/48x48/apps/io.github.sorttrainers.Swapflow.png" \
    "$fresh/usr/share/icons/hicolor/48x48/apps/io.github.sorttrainers.Pickflow.png" &&
    fail "both programs have the same icon"

# With share/doc left out (dpkg's path-exclude), the unpacked program, as
# this user (root in CI), keeps its samples in the per-user folder.
rm -rf "$fresh/usr/share/doc"
home="$fresh/home"
mkdir -p "$home"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$home" \
    timeout 5 "$fresh/usr/bin/swapflow" >/dev/null 2>&1 || [ $? -eq 124 ] || fail "swapflow did not start"
[ "$(ls "$fresh/usr/bin")" = "$(printf 'pickflow\nswapflow')" ] ||
    fail "the installed program wrote beside itself: $(ls "$fresh/usr/bin")"
[ -f "$home/sort-trainers/Data/data_01.txt" ] || fail "the installed program wrote no samples"

# Run from /usr/bin itself with nothing of the package beside it (no doc,
# no desktop entry), the compiled-in location alone tells the install: in a
# mount namespace of its own, where a folder holding only the program (and
# the two tools the check runs there) stands in for /usr/bin. Only where
# this user may make one (root); elsewhere the check says it was left out.
if [ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null && ! [ -e /usr/share/doc/sort-trainers ]; then
    bin="$fresh/usr-bin" home="$fresh/home-usr"
    mkdir -p "$bin" "$home"
    cp "$fresh/usr/bin/swapflow" "$(command -v timeout)" "$(command -v ls)" "$bin/"
    listed=$(unshare --mount "$BASH" -c '
        mount --bind "$1" /usr/bin && cd / &&
        { XDG_DATA_HOME="$2" QT_QPA_PLATFORM=offscreen /usr/bin/timeout 5 /usr/bin/swapflow \
            >/dev/null 2>&1; /usr/bin/ls /usr/bin; }' - "$bin" "$home")
    [ "$listed" = "$(printf 'ls\nswapflow\ntimeout')" ] ||
        fail "swapflow in /usr/bin wrote beside itself: $listed"
    [ -f "$home/sort-trainers/Data/data_01.txt" ] || fail "swapflow in /usr/bin wrote no samples"
else
    echo "check-package: not root or no mount namespace: /usr/bin run left out"
fi

# A second package from a copy of this tree, built in other folders: the
# same bytes. The copy has no history, so it is dated by the environment.
again=$(mktemp -d)
trap 'rm -rf "$fresh" "$again"' EXIT
git -C "$root" ls-files -z --cached --others --exclude-standard |
    (cd "$root" && tar --null -T - --ignore-failed-read -cf - 2>/dev/null) |
    (mkdir "$again/source" && tar -xf - -C "$again/source")
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}
export SOURCE_DATE_EPOCH
build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
cmake -S "$again/source" -B "$again/build" -DCMAKE_BUILD_TYPE="$build_type" >/dev/null
cmake --build "$again/build" --target package_files --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" >/dev/null
(cd "$again/build" && cpack -G DEB >/dev/null)
first=$(sha256sum <"$deb")
second=$(sha256sum <"$again/build/$(basename "$deb")")
[ "$first" = "$second" ] || fail "two builds of one tree differ: ${first%% *} and ${second%% *}"

echo "check-package: $(basename "$deb") is complete, hardened and reproducible (sha256 ${first%% *})"
