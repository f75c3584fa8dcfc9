#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, when missing.
set -euo pipefail
packages=(build-essential cmake ninja-build ccache pkg-config
    qtbase5-dev qtbase5-dev-tools qtbase5-private-dev libqt5serialport5-dev qttools5-dev qttools5-dev-tools
    libacl1-dev libattr1-dev libmount-dev
    qttranslations5-l10n tango-icon-theme python3 xvfb xauth x11-utils fonts-dejavu-core poppler-utils
    acl bindfs e2fsprogs xfsprogs btrfs-progs qt5-gtk-platformtheme
    # The C library's messages in Russian, and the data the tests build its Russian locale from.
    locales libc-l10n)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    # Root installs directly (a minimal system may have no sudo); anyone else through sudo.
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            echo "Missing packages: ${missing[*]}. Run this command as root, or install sudo." >&2
            exit 1
        fi
        sudo_cmd=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    # Through env, because sudo does not pass the caller's environment on.
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
