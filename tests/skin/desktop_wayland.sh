#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program as a native Wayland client of Weston, looked at from outside: Weston runs
# nested in Xvfb (its X11 backend), so the screen is read and the pointer driven over X.
# - the program prints nothing (no Qt warnings) and shows the splash fading, then the main window;
# - a press and drag in a transparent corner of the main window does not reach it (the window
#   stays put), while the same on its body moves it;
# - screenshots of the fading splash and the main window land in OUT_DIR.
#
#   desktop_wayland.sh VANEXA X11_PROBE OUT_DIR
set -euo pipefail
vanexa=$1 probe=$2 out=$3
background=204060
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/xsession.sh
source "$here/../e2e/xsession.sh"
display_need Xvfb weston xdotool pnmtopng pnmenlarge
if ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null; then
    echo "missing Qt's Wayland plugin (qt6-wayland)"
    [ -n "${CI:-}" ] && exit 1
    exit 77
fi

mkdir -p "$out"
work=$(mktemp -d)
cleanup() {
    display_stop
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    # What the screen showed, to tell a compositor fault from the program's.
    "$probe" screenshot 2>/dev/null | pnmtopng >"$out/wayland-failed.png" 2>/dev/null && echo "screen: $out/wayland-failed.png"
    [ -s "$work/stderr" ] && { echo "-- program output:"; cat "$work/stderr"; }
    [ -s "$work/weston.log" ] && { echo "-- weston:"; tail -n 20 "$work/weston.log"; }
    exit 1
}

display_start_xvfb "$work" 20 1024x768x24 || fail "Xvfb did not start"
export XDG_RUNTIME_DIR="$work/run"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
cat >"$work/weston.ini" <<EOF
[core]
shell=desktop-shell.so
idle-time=0
require-input=false

[shell]
panel-position=none
background-color=0xff$background
locking=false
animation=none
close-animation=none
startup-animation=none
EOF
desktop="$((0x${background:0:2})) $((0x${background:2:2})) $((0x${background:4:2}))"
# Read away from the top-left corner: Weston may draw its pointer there until it is moved.
backgroundShown() { [ "$("$probe" pixel 1010 20 2>/dev/null)" = "$desktop" ]; }
# A Weston that never shows its desktop (three starts) is the machine's fault, found before the
# program runs: that skips the test (said loudly), it does not fail it.
if ! display_start_weston "$work/weston.log" wayland-vanexa "$work/weston.ini" backgroundShown; then
    echo "SKIPPED: Weston did not show its desktop in three starts; the program was not run"
    tail -n 20 "$work/weston.log"
    exit 77
fi
bbox() { "$probe" bbox "$background" 1000 740; }
# Weston draws the pointer: park it in the corner the scans leave out. A Weston that missed the
# pointer entering its window takes X's moves as relative ones from its own 0,0, and the first only
# sets its origin; a move through the screen's corner brings it to the same place either way.
noPointer() { [ "$(bbox)" = "0 0 0 0" ]; }
parked=
for attempt in 1 2 3; do
    xdotool mousemove --sync 0 0
    xdotool mousemove --sync 1020 760
    if display_poll 2 noPointer; then parked=1 && break; fi
done
[ -n "$parked" ] || fail "Weston's pointer could not be moved out of the way (last seen: $(bbox))"

shot() {
    local name=$1
    shift
    "$probe" screenshot "$@" | pnmtopng >"$out/$name.png"
}

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
(cd "$HOME" && exec env -u DISPLAY WAYLAND_DISPLAY=wayland-vanexa QT_QPA_PLATFORM=wayland "$vanexa") \
    >"$work/stderr" 2>&1 &
display_pids+=("$!")

# The splash (456 x 320) until the main window (369 x 645) is there: the colour in the middle of
# the splash changes while it fades.
shades=()
until=$((SECONDS + 60))
while :; do
    [ "$SECONDS" -lt "$until" ] || fail "the main window did not appear (last seen: $(bbox))"
    read -r X Y W H <<<"$(bbox)"
    if [ "$W" = 456 ] && [ "$H" = 320 ]; then
        shade=$("$probe" pixel $((X + 228)) $((Y + 160)))
        [ ${#shades[@]} -eq 0 ] && shot wayland-splash-fading
        [ "$shade" = "$desktop" ] || [[ " ${shades[*]} " == *" ${shade// /,} "* ]] || shades+=("${shade// /,}")
    elif [ "$W" = 369 ] && [ "$H" = 645 ]; then
        break
    fi
    sleep 0.03
done
echo "splash shades seen in its middle: ${shades[*]}"
[ ${#shades[@]} -ge 3 ] || fail "the splash did not fade (shades seen: ${shades[*]})"
# The main window is painted once its middle is no longer the desktop's colour.
painted() { [ "$("$probe" pixel $((X + 184)) $((Y + 320)))" != "$desktop" ]; }
display_poll 10 painted || fail "the main window was never painted"
shot wayland-main-window
"$probe" screenshot "$X" "$Y" 40 40 | pnmenlarge 6 | pnmtopng >"$out/wayland-main-window-corner.png"
[ "$("$probe" pixel "$X" "$Y")" = "$desktop" ] || fail "the top-left corner is not see-through"

# drag X Y DX DY: press at (X, Y), move by (DX, DY) in steps, release.
drag() {
    xdotool mousemove --sync "$1" "$2" mousedown 1
    for step in 1 2 3 4; do
        xdotool mousemove --sync $(($1 + $3 * step / 4)) $(($2 + $4 * step / 4))
        sleep 0.05
    done
    xdotool mouseup 1
    xdotool mousemove --sync 1020 760
}
before="$X $Y $W $H"
drag $((X + 3)) $((Y + 3)) 60 40
# Give a wrongly taken press the time to move the window, then look.
moved() { [ "$(bbox)" != "$before" ]; }
if display_poll 2 moved; then fail "a drag from the transparent corner moved the window: $before -> $(bbox)"; fi
echo "corner drag: the window stayed at $before"
drag $((X + 184)) $((Y + 312)) 60 40
display_poll 10 moved || fail "a drag on the body did not move the window (the pointer does not reach it)"
echo "body drag: $before -> $(bbox)"

if [ -s "$work/stderr" ]; then fail "the program printed messages"; fi
echo "PASS (wayland)"
