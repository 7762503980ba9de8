#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `vanexa-shred --browser chromium` on copies of the real Chromium fixture (Default and Profile 1,
# with their cache folders): each --traces kind alone removes exactly its markers from every file
# (raw, UTF-16 and LevelDB's Snappy blocks), all kinds together leave none, and bookmarks, saved
# password, preferences, Local State and extensions' stores stay byte for byte; Favicons keep the
# bookmarked page's icon. A user-data
# folder whose SingletonLock names a live process is skipped and untouched; a damaged History is
# left untouched and named while the rest is cleaned.
set -eu
shred=$1
fixture_home=$2
tool=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/vanexa-chromium.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

fresh() {
    rm -rf "$work/home"
    cp -a "$fixture_home" "$work/home"
}
run_shred() {
    status=0
    HOME="$work/home" XDG_CONFIG_HOME= XDG_CACHE_HOME= "$shred" -q "$@" >"$work/out" 2>"$work/err" || status=$?
}
markers() {
    python3 "$tool" markers "$work/home" | cut -f1 | sort -u | tr '\n' ' ' | sed 's/ $//'
}
# The files that must survive every sweep, with their bytes.
kept_sums() {
    (cd "$work/home/.config/chromium" &&
        sha256sum "Local State" */Bookmarks */"Login Data" */Preferences */"Secure Preferences" \
            "Default/IndexedDB/chrome-extension_abcdefghijklmnopabcdefghijklmnop_0.indexeddb.leveldb/000003.log")
}
# An extension's IndexedDB folder, as Chromium names it; it must stay.
add_extension_store() {
    local folder="$work/home/.config/chromium/Default/IndexedDB/chrome-extension_abcdefghijklmnopabcdefghijklmnop_0.indexeddb.leveldb"
    mkdir -p "$folder"
    printf 'extension data\n' >"$folder/000003.log"
}

all="VNXCACHE VNXCOOKIE VNXFORM VNXHIST VNXSITE"
fresh
[ "$(markers)" = "$all" ] || fail "the fixture holds markers '$(markers)', expected '$all'"

# kind, the markers left after it
while read -r kind left; do
    fresh
    add_extension_store
    before=$(kept_sums)
    run_shred --browser chromium --traces "$kind"
    [ "$status" -eq 0 ] || fail "$kind: exit status $status: $(cat "$work/err")"
    [ "$(markers)" = "$left" ] || fail "$kind: markers left '$(markers)', expected '$left'"
    [ "$(kept_sums)" = "$before" ] || fail "$kind: a kept file changed"
    echo "$kind: left $(markers)"
done <<'CASES'
history VNXCACHE VNXCOOKIE VNXFORM VNXSITE
forms VNXCACHE VNXCOOKIE VNXHIST VNXSITE
cookies VNXCACHE VNXFORM VNXHIST
cache VNXCOOKIE VNXFORM VNXHIST VNXSITE
history,forms,cookies,cache
CASES

# Favicons keep the icon of the bookmarked page only, in both profiles.
fresh
run_shred --browser chromium --traces history
for profile in Default "Profile 1"; do
    pages=$(python3 -c 'import sqlite3, sys
db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
print(" ".join(sorted(row[0].split("/", 3)[3] for row in db.execute("SELECT page_url FROM icon_mapping"))))' \
        "$work/home/.config/chromium/$profile/Favicons")
    [ "$pages" = "bookmarked.html" ] || fail "favicons of $profile: icons kept for '$pages'"
done

# The same through "all" and the --firefox alias beside it: nothing left, Firefox absent is fine.
fresh
run_shred --browser all
[ "$status" -eq 0 ] || fail "all: exit status $status: $(cat "$work/err")"
[ -z "$(markers)" ] || fail "all: markers left: $(markers)"

# A live holder of the lock (this shell, on this host): both profiles skipped, nothing changed.
fresh
ln -s "$(hostname)-$$" "$work/home/.config/chromium/SingletonLock"
before=$(cd "$work/home" && find . -type f -exec sha256sum {} + | sort)
run_shred --browser chromium
[ "$status" -eq 1 ] || fail "in use: exit status $status, expected 1"
expected="vanexa-shred: Browser profile in use, skipped - $work/home/.config/chromium/Default/
vanexa-shred: Browser profile in use, skipped - $work/home/.config/chromium/Profile 1/"
[ "$(cat "$work/err")" = "$expected" ] || fail "in use: said '$(cat "$work/err")'"
[ "$(cd "$work/home" && find . -type f -exec sha256sum {} + | sort)" = "$before" ] || fail "in use: a file changed"
[ "$(readlink "$work/home/.config/chromium/SingletonLock")" = "$(hostname)-$$" ] || fail "in use: the lock changed"

# A stale lock (a process of this host that is gone) is the browser's leftover: taken, then removed.
fresh
sh -c 'exit 0' &
gone=$!
wait "$gone"
ln -s "$(hostname)-$gone" "$work/home/.config/chromium/SingletonLock"
run_shred --browser chromium --traces history
[ "$status" -eq 0 ] || fail "stale lock: exit status $status: $(cat "$work/err")"
[ ! -e "$work/home/.config/chromium/SingletonLock" ] && [ ! -L "$work/home/.config/chromium/SingletonLock" ] ||
    fail "stale lock: a SingletonLock is left"

# A damaged History: left byte for byte and named; the rest of the profile is cleaned.
fresh
history="$work/home/.config/chromium/Default/History"
printf 'garbage in the middle' | dd of="$history" bs=1 seek=5000 conv=notrunc status=none
dd if=/dev/zero of="$history" bs=4096 seek=2 count=1 conv=notrunc status=none
sum=$(sha256sum <"$history")
run_shred --browser chromium --traces history
[ "$status" -eq 1 ] || fail "damaged: exit status $status, expected 1"
grep -q "^vanexa-shred: Database damaged or unknown, left untouched - $history - " "$work/err" ||
    fail "damaged: not named: $(cat "$work/err")"
[ "$(sha256sum <"$history")" = "$sum" ] || fail "damaged: History changed"
[ "$(python3 "$tool" markers "$work/home" | grep VNXHIST | cut -f2)" = ".config/chromium/Default/History" ] ||
    fail "damaged: history markers left elsewhere: $(python3 "$tool" markers "$work/home" | grep VNXHIST)"

[ "$failures" -eq 0 ] && echo "chromium traces: all cases pass"
exit $((failures > 0))
