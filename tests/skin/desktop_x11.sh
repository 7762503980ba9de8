#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on an X server (Xvfb), with a compositing manager (xcompmgr) or without,
# looked at from outside over the X protocol:
# - the splash's _NET_WM_WINDOW_OPACITY takes every value of the fade, in order, as it happens
#   (the server's own record of the requests, with its times); with a compositor the screen
#   shows the fade;
# - the main window takes no clicks in its cut corners and takes them on its body; with a
#   compositor it has no one-bit visible shape (the painted edge stays smooth), without one it has;
# - screenshots of the fading splash, the splash and the main window land in OUT_DIR.
#
#   desktop_x11.sh compositor|bare VANEXA X11_PROBE OUT_DIR
set -euo pipefail
mode=$1 vanexa=$2 probe=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/xsession.sh
source "$here/../e2e/xsession.sh"
display_need Xvfb xdotool pnmtopng pnmenlarge $([ "$mode" = compositor ] && echo xcompmgr)

work=$(mktemp -d)
cleanup() {
    display_stop
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    [ -s "$work/stderr" ] && { echo "-- program output:"; cat "$work/stderr"; }
    exit 1
}

display_start_xvfb "$work" 20 1024x768x24 || fail "Xvfb did not start"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
if [ "$mode" = compositor ]; then
    display_start_xcompmgr "$work/xcompmgr.log" "$probe" compositor ||
        fail "xcompmgr did not take the compositor selection"
else
    "$probe" compositor && fail "a compositor runs on the bare X server"
fi

mkdir -p "$out"
# shot NAME [X Y W H]: the screen as the X server shows it (with a compositor: what it painted),
# kept raw at once and turned into NAME.png at the end.
shots=()
shot() {
    local name=$1
    shift
    "$probe" screenshot "$@" >"$work/$name.ppm"
    shots+=("$name")
}
saveShots() {
    local name
    for name in "${shots[@]}"; do pnmtopng "$work/$name.ppm" >"$out/$name.png"; done
}
# corner NAME X Y: the 40 x 40 pixels from (X, Y), six times enlarged, pixel for pixel.
corner() {
    "$probe" screenshot "$2" "$3" 40 40 | pnmenlarge 6 | pnmtopng >"$out/$1.png"
}

export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# Every request that sets a window's opacity, as the server receives it, with its time.
: >"$work/opacity"
"$probe" record-opacity 40000 >"$work/opacity" &
recorder=$!
display_pids+=("$recorder")
display_poll 10 grep -q "^ready" "$work/opacity" || fail "the recording did not start: $(cat "$work/opacity")"
(cd "$HOME" && exec "$vanexa") 2>"$work/stderr" &
display_pids+=("$!")

values() { grep -v '^ready' "$work/opacity" | cut -d' ' -f2; }
lastAlpha() { values | tail -n 1; }
fadedTo() { local a; a=$(lastAlpha); [ -n "$a" ] && [ "$a" -ge "$1" ]; }
fadeEnded() { values | grep -qx 255 && [ "$(lastAlpha)" = 0 ]; }
display_poll 20 fadedTo 17 || fail "the fade-in never began: $(tr '\n' ' ' <"$work/opacity")"
shot "$mode-splash-fading-in" 200 150 624 420
echo "fading-in screenshot taken while the opacity went from 17 to $(lastAlpha)"
# What the screen shows in the middle of the (centred) splash until the fade has ended: with a
# compositor the fade, without one the picture at once.
shades=()
until=$((SECONDS + 20))
until fadeEnded; do
    [ "$SECONDS" -lt "$until" ] || fail "the fade did not end: $(values | tr '\n' ' ')"
    shade=$("$probe" pixel 400 250)
    [[ " ${shades[*]} " == *" ${shade// /,} "* ]] || shades+=("${shade// /,}")
    if [ "$(lastAlpha)" = 255 ] && [ ! -e "$work/$mode-splash.ppm" ]; then
        shot "$mode-splash" 200 150 624 420
    fi
done
kill "$recorder"
echo "shades seen in the splash: ${shades[*]}"
if [ "$mode" = compositor ]; then
    [ ${#shades[@]} -ge 4 ] || fail "the compositor did not show the fade (shades: ${shades[*]})"
fi

# One window, and every value of the fade in order: 0 when the window is made, 17 .. 255, back to 0.
seen=$(values | tr '\n' ' ')
echo "splash opacity, as the X server received it: $seen"
[ "$(grep -v '^ready' "$work/opacity" | cut -d' ' -f1 | sort -u | wc -l)" = 1 ] || fail "more than one window faded"
expected="$(seq 0 17 255 | tr '\n' ' ')$(seq 238 -17 0 | tr '\n' ' ')"
[ "$seen" = "$expected" ] || fail "the opacity did not follow the fade"
# ... each as it happens: the server gets the fade-in over 14 steps of 30 ms, then the hold of
# 2.5 s, then the fade-out (a connection that is not flushed hands them all over at the end).
timeOf() { grep -v '^ready' "$work/opacity" | sed -n "$1p" | cut -d' ' -f3; }
fadeIn=$(($(timeOf 16) - $(timeOf 2)))
hold=$(($(timeOf 17) - $(timeOf 16)))
fadeOut=$(($(timeOf 31) - $(timeOf 17)))
echo "received over: fade-in $fadeIn ms, hold $hold ms, fade-out $fadeOut ms"
[ "$fadeIn" -ge 350 ] && [ "$hold" -ge 2400 ] && [ "$fadeOut" -ge 350 ] ||
    fail "the server did not get the opacity changes as they were made"

main=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vanexa v [0-9][0-9.]*$' | head -n 1) ||
    fail "the main window did not appear"
eval "$(xdotool getwindowgeometry --shell "$main")"
[ "$WIDTH" = 369 ] && [ "$HEIGHT" = 645 ] || fail "main window is ${WIDTH}x$HEIGHT"
# painted: the screen's pixel in the middle of the main window is no longer black
painted() { [ "$("$probe" pixel $((X + 184)) $((Y + 320)))" != "0 0 0" ]; }
display_poll 10 painted || fail "the main window was never painted"

# windowAt X Y: the top-level window the server gives the pointer to at that point.
windowAt() {
    xdotool mousemove --sync "$1" "$2"
    eval "$(xdotool getmouselocation --shell)"
    echo "$WINDOW"
}
for corner in "$((X + 1)) $((Y + 1))" "$((X + 367)) $((Y + 1))" "$((X + 1)) $((Y + 643))" "$((X + 367)) $((Y + 643))"; do
    # shellcheck disable=SC2086
    [ "$(windowAt $corner)" != "$main" ] || fail "the corner at $corner takes the pointer"
done
[ "$(windowAt $((X + 184)) $((Y + 300)))" = "$main" ] || fail "the body does not take the pointer"
xdotool mousemove --sync 1000 700

read -r _ bounding _ input <<<"$("$probe" shape "$main")"
echo "main window shape rectangles: bounding $bounding, input $input"
if [ "$mode" = compositor ]; then
    [ "$bounding" = 1 ] || fail "a compositor runs, yet the visible shape is cut ($bounding rectangles)"
    [ "$input" -gt 1 ] || fail "the input shape is not rounded"
else
    [ "$bounding" -gt 1 ] || fail "no compositor, yet no rounded visible shape"
fi
shot "$mode-main-window"
corner "$mode-main-window-corner" "$X" "$Y"
saveShots

if [ -s "$work/stderr" ]; then fail "the program printed messages"; fi
echo "PASS ($mode)"
