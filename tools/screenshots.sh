#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the real program on an X server (Xvfb): the splash fading in and at full
# opacity, the main window after a normal start, and the queue window during a right-click run.
# They land in build/screenshots/x11/. Needs a built tree (bash tools/test.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tests/e2e/xsession.sh
source "$top/tests/e2e/xsession.sh"
display_install Xvfb:xvfb xwd:x11-apps xwdtopnm:netpbm

out="$top/build/screenshots/x11"
mkdir -p "$out"
work=$(mktemp -d)
trap 'display_stop; rm -rf "$work"' EXIT
display_start_xvfb "$work" 20 1024x768x24 || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/vanexa" "$XDG_DATA_HOME/vanexa" "$work/start"
# The right-click run below shreds without the question, as a script switches it off.
printf '[General]\nconfirmBeforeShredding=false\n' >"$XDG_CONFIG_HOME/vanexa/vanexa.conf"
cd "$work/start"
vanexa="$top/build/src/vanexa"
shot() { picture root "$out/$1.png"; }

"$vanexa" &
pid=$!
sleep 0.8 && shot splash-fading-in
sleep 1.5 && shot splash
sleep 3.5 && shot main-window
kill "$pid"
wait "$pid" 2>/dev/null || true

printf '1\r\n2' >"$XDG_DATA_HOME/vanexa/rcm.cfg" # right-click level Government
head -c 40M /dev/urandom >"$work/big.bin"
head -c 10 /dev/urandom >"$work/small file.txt"
"$vanexa" -vnxa "$work/big.bin" -vnxa "$work/small file.txt" &
pid=$!
sleep 1.5 && shot queue-run
wait "$pid"
echo "screenshots in $out"
