#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real Chromium against `vanexa-shred --browser chromium`: while it runs on a copy of the
# fixture, its user-data folder is skipped and no marker goes; while the sweep holds the folder,
# Chromium refuses to start on it; after it has ended, a full clean leaves no marker in any file, and Chromium (headless, every address on 127.0.0.1) opens both
# cleaned profiles without a corruption message, with both bookmarks, the saved password and the
# changed preference, no visit, and the profile not reset.
set -eu
shred=$1
fixture_home=$2
tool=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/vanexa-chromium-e2e.XXXXXX")
browser_pid=""
cleanup() {
    [ -n "$browser_pid" ] && kill "$browser_pid" 2>/dev/null && wait "$browser_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cp -a "$fixture_home" "$work/home"
data="$work/home/.config/chromium"
markers_before=$(python3 "$tool" markers "$work/home" | sort)

run_shred() {
    status=0
    HOME="$work/home" XDG_CONFIG_HOME= XDG_CACHE_HOME= "$shred" -v "$@" >"$work/out" 2>"$work/err" || status=$?
}

# Chromium running on the profiles: its SingletonLock names it, the sweep leaves it all.
sandbox=""
[ "$(id -u)" -eq 0 ] && sandbox=--no-sandbox
HOME="$work/home" XDG_CONFIG_HOME= XDG_CACHE_HOME= chromium --headless $sandbox --user-data-dir="$data" \
    --password-store=basic --no-first-run --disable-background-networking --disable-component-update \
    --host-resolver-rules="MAP * ~NOTFOUND, EXCLUDE 127.0.0.1" --remote-debugging-port=0 about:blank \
    >"$work/running.log" 2>&1 &
browser_pid=$!
for _ in $(seq 1 100); do
    [ -L "$data/SingletonLock" ] && break
    sleep 0.2
done
[ -L "$data/SingletonLock" ] || { echo "FAIL: Chromium made no SingletonLock"; cat "$work/running.log"; exit 1; }
run_shred --browser chromium
if [ "$status" -ne 1 ] || ! grep -q "Browser profile in use, skipped - $data/Default/" "$work/err"; then
    echo "FAIL: a running Chromium's profile was not skipped (status $status)"
    cat "$work/err"
    exit 1
fi
[ ! -s "$work/out" ] || { echo "FAIL: files of a running Chromium were shredded:"; cat "$work/out"; exit 1; }
kill "$browser_pid"
wait "$browser_pid" || true
browser_pid=""
# Chromium itself compacts and rewrites its files while it runs, so which files hold a marker may
# change; every kind of trace must still be there.
[ "$(python3 "$tool" markers "$work/home" | cut -f1 | sort -u)" = "$(printf '%s\n' "$markers_before" | cut -f1 | sort -u)" ] ||
    { echo "FAIL: traces went while Chromium ran"; exit 1; }
echo "running Chromium: skipped"

# Ended by SIGTERM; a lock it may leave names a process that is gone, which the sweep takes over.
# While the sweep (stopped in its run) holds the lock, Chromium refuses to start on the folder.
HOME="$work/home" XDG_CONFIG_HOME= XDG_CACHE_HOME= "$shred" -v --browser chromium \
    >"$work/out" 2>"$work/err" &
sweep_pid=$!
until [[ $(readlink "$data/SingletonLock" 2>/dev/null) == vanexa-sweep.* ]]; do
    kill -0 "$sweep_pid" 2>/dev/null || break
    sleep 0.01
done
kill -STOP "$sweep_pid" 2>/dev/null || true
refused=0
HOME="$work/home" XDG_CONFIG_HOME= XDG_CACHE_HOME= timeout 60 chromium --headless $sandbox --user-data-dir="$data" \
    --no-first-run --remote-debugging-port=0 about:blank >"$work/refused.log" 2>&1 || refused=$?
kill -CONT "$sweep_pid" 2>/dev/null || true
status=0
wait "$sweep_pid" || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: vanexa-shred --browser chromium exited with $status"; cat "$work/err"; exit 1; }
if [ "$refused" -eq 0 ] || [ "$refused" -eq 124 ] || ! grep -q "profile appears to be in use" "$work/refused.log"; then
    echo "FAIL: Chromium started on a folder the sweep held (status $refused)"
    cat "$work/refused.log"
    exit 1
fi
echo "Chromium refused the folder while the sweep held it"
[ ! -L "$data/SingletonLock" ] || { echo "FAIL: the sweep left its SingletonLock"; exit 1; }
left=$(python3 "$tool" markers "$work/home")
[ -z "$left" ] || { echo "FAIL: markers left after a full clean:"; echo "$left"; exit 1; }
echo "full clean: $(wc -l <"$work/out") files shredded, no marker left"
python3 "$tool" check "$work/home"
