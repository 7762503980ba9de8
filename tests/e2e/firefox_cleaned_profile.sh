#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cleans copies of the real Firefox profile fixture with `vanexa-shred --firefox`, then starts
# Firefox on each (headless, every address on 127.0.0.1): it must open the profile without a
# damaged-database complaint, with no visit left and both bookmarks, the keyword and the saved
# login still there. Once in a plain home, once in a home reached through a link (as Fedora
# Silverblue's /home -> /var/home).
set -eu
shred=$1
fixture_home=$2
checker=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/vanexa-firefox.XXXXXX")
trap 'rm -rf "$work"' EXIT

# clean_and_open NAME HOME: the sweep on HOME, then Firefox on the cleaned profile.
clean_and_open() {
    local name=$1 home=$2 status=0
    HOME="$home" XDG_CONFIG_HOME= XDG_CACHE_HOME= "$shred" --firefox -q -v -l fast >"$work/$name.out" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        echo "FAIL: $name: vanexa-shred --firefox exited with $status"
        cat "$work/$name.out"
        exit 1
    fi
    grep -q "sessionstore.jsonlz4: removed" "$work/$name.out" || { echo "FAIL: $name: nothing was cleaned"; exit 1; }
    echo "$name:"
    python3 "$checker" check "$home"
}

cp -a "$fixture_home" "$work/home"
clean_and_open plain "$work/home"

mkdir -p "$work/var/home"
cp -a "$fixture_home" "$work/var/home/user"
ln -s var/home "$work/linked"
clean_and_open linked-home "$work/linked/user"
