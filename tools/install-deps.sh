#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing and packaging
# the two trainers need, when any is missing, and the de_DE.UTF-8 locale the
# tests use to check that numbers never take a locale's decimal comma.
set -euo pipefail

packages=(
    cmake g++ make
    qt6-base-dev qt6-qpa-plugins libgl-dev libfontconfig-dev
    qt6-l10n-tools qt6-tools-dev
    fonts-ipafont-gothic
    xvfb xauth
    python3
    clang-format
    clang libclang-rt-14-dev
    locales
    appstream desktop-file-utils dpkg-dev file lintian man-db
)

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    as_root=(sudo)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ "${#missing[@]}" -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    echo "Generating the de_DE.UTF-8 locale"
    "${as_root[@]}" sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen ||
        echo 'de_DE.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
    "${as_root[@]}" locale-gen
fi
