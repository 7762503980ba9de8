#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One version everywhere it is written down: the command line's --version, both manual pages,
# the AppStream release, the Debian changelog and the packages all say the project's version.
# (The windows' texts are checked by the window tests.)
#
#   one_version.sh VERSION VANEXA-SHRED BUILD-DIR
set -u
version=$1 shred=$2 build=$3
failures=0
expect() { # expect WHAT FOUND
    if [ "$2" = "$version" ]; then
        echo "ok: $1 says $2"
    else
        echo "FAIL: $1 says '${2}', not $version"
        failures=$((failures + 1))
    fi
}
expect "vanexa-shred --version" "$("$shred" --version | grep -oE '[0-9]+(\.[0-9]+)+' | head -n1)"
expect "vanexa(1)" "$(sed -n 's/^\.TH VANEXA 1 "[^"]*" "Vanexa \([^"]*\)".*/\1/p' "$build/packaging/vanexa.1")"
if [ -f "$build/packaging/vanexa-shred.1" ]; then
    expect "vanexa-shred(1)" "$(sed -n 's/^\.TH [^ ]* [^ ]* "[^"]*" "vanexa-shred \([^"]*\)".*/\1/p' \
        "$build/packaging/vanexa-shred.1")"
fi
expect "the AppStream release" \
    "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$build/packaging/io.github.vanexa.Vanexa.metainfo.xml")"
expect "the changelog" "$(sed -n '1s/^vanexa (\([^)]*\)).*/\1/p' "$build/packaging/changelog")"
expect "the packages" "$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\([^"]*\)")/\1/p' "$build/CPackConfig.cmake")"
[ "$failures" -eq 0 ] && echo "one version: $version" || exit 1
