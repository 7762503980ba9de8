#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages Vanexa builds, tests and runs with, when any is missing.
set -euo pipefail

packages=(
    cmake g++ make pkg-config clang-format
    qt6-base-dev qt6-qpa-plugins qt6-l10n-tools qt6-translations-l10n libgl-dev libxcb1-dev libxcb-shape0-dev libxcb-record0-dev
    libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev libsqlite3-dev libleveldb-dev libsnappy-dev
    xvfb xauth desktop-file-utils appstream file dpkg-dev fonts-dejavu-core fonts-dejavu-extra
    coreutils help2man man-db bash-completion fish e2fsprogs btrfs-progs
    xcompmgr xdotool xsel x11-apps netpbm weston qt6-wayland strace openbox x11-utils
    at-spi2-core python3-pyatspi dbus
    libxml2-dev nettle-dev libgdk-pixbuf2.0-bin evince python3-gi gir1.2-gtk-3.0 libglib2.0-bin gvfs
    libnautilus-extension-dev libcaja-extension-dev libnemo-extension-dev libthunarx-3-dev
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
