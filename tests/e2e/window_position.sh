#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main window keeps its place on an X server with a window manager (openbox): dragged by its
# body to a new place, it comes back at that place after each command that hides it while
# another window runs ("?", Add Job, TraceSweep Wizard; each closed with Escape). Real input
# events (xdotool); positions as the X server has them.
#
#   window_position.sh VANEXA
set -euo pipefail
vanexa=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/xsession.sh
source "$here/xsession.sh"
display_need openbox
xsession_start
display_start_openbox "$work/openbox.log"

start_vanexa
# place WINDOW: "X,Y" of the window's top-left corner on the screen.
place() { xdotool getwindowgeometry "$1" | sed -n 's/^ *Position: \([0-9-]*\),\([0-9-]*\).*/\1,\2/p'; }
# settled WINDOW: its place once two readings 0.3 s apart agree.
settled() {
    local a b
    a=$(place "$1")
    while :; do
        sleep 0.3
        b=$(place "$1")
        [ "$a" = "$b" ] && break
        a=$b
    done
    echo "$a"
}

first=$(settled "$main")
echo "main window first shown at $first"
# Drag by the body: press on the bare background near the bottom, move 100 right and 50 down.
xdotool mousemove --sync --window "$main" 184 625 mousedown 1
for step in $(seq 10); do
    xdotool mousemove_relative --sync 10 5
    sleep 0.02
done
xdotool mouseup 1
dragged=$(settled "$main")
echo "dragged to $dragged"
[ "$dragged" != "$first" ] || fail "the drag did not move the main window (still at $first)"

check() { # check WHAT SIZE X Y: opens a window from the main window's button at (X, Y), Escape
    local what=$1 size=$2 w now
    click "$main" "$3" "$4"
    w=$(window "$size" "$what")
    keys "$w" Escape
    gone "$w" "$what"
    main=$(window $MAIN "main")
    now=$(settled "$main")
    echo "after $what + Escape: $now"
    [ "$now" = "$dragged" ] || fail "the main window came back at $now after $what, not at $dragged"
}
check "information" $INFO $main_info
check "Add Job" $ADDJOB $main_add_job
check "TraceSweep wizard" $WIZARD $main_sweep
end_vanexa
echo "the main window stayed at $dragged"
