#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cleans a copy of the real Firefox profile fixture with `vanexa-shred --firefox`, then starts
# Firefox on it (headless, every address on 127.0.0.1): it must open the profile without a
# damaged-database complaint, with both bookmarks, the keyword and the saved login still there.
set -eu
shred=$1
fixture_home=$2
checker=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/vanexa-firefox.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -a "$fixture_home" "$work/home"
HOME="$work/home" XDG_CONFIG_HOME= XDG_CACHE_HOME= "$shred" --firefox -q -l fast >"$work/out" || {
    echo "FAIL: vanexa-shred --firefox exited with $?"
    cat "$work/out"
    exit 1
}
grep -q "sessionstore.jsonlz4: Successfully Removed!" "$work/out" || { echo "FAIL: nothing was cleaned"; exit 1; }
python3 "$checker" check "$work/home"
