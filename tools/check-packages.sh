#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian packages from build/, checks them with lintian (no error, no warning),
# installs them, tries what they install, and removes them again, leaving /usr as it was.
# Run as root (or with sudo) after tools/build.sh; CI does.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
apt_get() {
    DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 -y -qq "$@"
}

echo "== Debian packages =="
dpkg-query -W -f='${Status}' lintian 2>/dev/null | grep -q 'install ok installed' || apt_get install lintian
cd "$top/build"
rm -f ./*.deb
# The package preset packs the dev build into build/.
(cd "$top" && cpack --preset package >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' CMakeCache.txt)
arch=$(dpkg --print-architecture)
shred_deb="$PWD/vanexa-shred_${version}_${arch}.deb"
desktop_deb="$PWD/vanexa_${version}_${arch}.deb"
# The file-manager modules, one package each, when their development packages were there.
module_debs=()
for manager in nautilus caja nemo thunar; do
    deb="$PWD/$manager-vanexa_${version}_${arch}.deb"
    [ -e "$deb" ] && module_debs+=("$deb")
done
for deb in "$shred_deb" "$desktop_deb" "${module_debs[@]}"; do
    dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
done
# The command line must not pull in Qt, nor the core packages GTK (only the modules' do).
if dpkg-deb --field "$shred_deb" Depends | grep -qi qt; then
    echo "vanexa-shred depends on Qt: $(dpkg-deb --field "$shred_deb" Depends)"
    exit 1
fi
for deb in "$shred_deb" "$desktop_deb"; do
    if dpkg-deb --field "$deb" Depends | grep -Eqi 'gtk|nautilus|caja|nemo|thunar'; then
        echo "$(basename "$deb") depends on GTK or a file manager: $(dpkg-deb --field "$deb" Depends)"
        exit 1
    fi
done
# Informational tags are listed; any error or warning fails.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$shred_deb" "$desktop_deb" "${module_debs[@]}"

apt_get install "$shred_deb" "$desktop_deb"
# Each module package installs its module where its file manager loads it, and removes it again.
# Installed one at a time: a module package recommends its file manager, which is not needed here.
for deb in "${module_debs[@]}"; do
    package=$(dpkg-deb --field "$deb" Package)
    apt_get install --no-install-recommends "$deb"
    module=$(dpkg -L "$package" | grep '\.so$')
    [ -f "$module" ] || { echo "$package installed no module"; exit 1; }
    manager=${package%-vanexa}
    case $manager in
    nautilus) dir=$(pkg-config --variable=extensiondir libnautilus-extension-4) ;;
    caja) dir=$(pkg-config --variable=extensiondir libcaja-extension) ;;
    nemo) dir=$(pkg-config --variable=extensiondir libnemo-extension) ;;
    thunar) dir=$(pkg-config --variable=extensionsdir thunarx-3) ;;
    esac
    [ "$(dirname "$module")" = "$dir" ] || { echo "$package: $module is not in $dir"; exit 1; }
    apt_get remove --purge "$package"
    [ ! -e "$module" ] || { echo "left after removal: $module"; exit 1; }
done
vanexa-shred --version
man -w vanexa-shred
man -w vanexa
bash "$top/tests/packaging/bash_completion.sh" /usr/share/bash-completion/completions/vanexa-shred /usr/bin
bash "$top/tests/packaging/fish_completion.sh" /usr/share/fish/vendor_completions.d/vanexa-shred.fish /usr/bin
# The installed desktop program finds its windows and loads them: with no display to reach, Qt
# itself then stops it, saying so.
windows_library=$(dpkg -L vanexa | grep '/vanexa-windows\.so$')
[ -f "$windows_library" ] || { echo "vanexa installed no windows library"; exit 1; }
windows_out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb vanexa 2>&1 || true)
if ! grep -q 'could not connect to display' <<<"$windows_out"; then
    echo "vanexa did not load its windows: $windows_out"
    exit 1
fi
# Shredding works from the installed program.
work=$(mktemp -d)
printf 'secret' >"$work/file"
vanexa-shred -q "$work/file"
[ ! -e "$work/file" ]
rmdir "$work"

apt_get remove --purge vanexa vanexa-shred
for path in /usr/bin/vanexa /usr/bin/vanexa-shred /usr/libexec/vanexa "$windows_library" /usr/share/doc/vanexa \
    /usr/share/doc/vanexa-shred /usr/share/bash-completion/completions/vanexa-shred \
    /usr/share/fish/vendor_completions.d/vanexa-shred.fish \
    /usr/share/applications/io.github.vanexa.Vanexa.desktop; do
    if [ -e "$path" ]; then
        echo "left after removal: $path"
        exit 1
    fi
done
echo "packages built, checked, installed, tried and removed"
