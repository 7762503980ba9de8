#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader finds in the real program: `vanexa` on its own Xvfb server and its own
# session and accessibility (AT-SPI) buses, every window opened with real input events, and each
# window's accessible tree dumped to the log and checked (tests/e2e/atspi_names.py): the window has
# a title, and every button, radio button, check box, text field, list, combo box and progress bar
# has a name of words; a status line announces its changes. The splash, gone before a reader could
# reach it, is checked by its title.
#
#   accessible_names.sh VANEXA
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# A session bus of our own, which the accessibility bus is announced on.
if [ -z "${ACCESSIBLE_NAMES_INNER:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "dbus-run-session is missing (tools/deps.sh installs it)" >&2; exit 1; }
    ACCESSIBLE_NAMES_INNER=1 exec dbus-run-session -- bash "$0" "$@"
fi
vanexa=$(realpath "$1")
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "$launcher is missing (tools/deps.sh installs at-spi2-core)" >&2; exit 1; }
# Debian's own Python, which has the AT-SPI bindings, whatever python3 comes first on PATH.
python=/usr/bin/python3
"$python" -c 'import pyatspi' || { echo "pyatspi is missing (tools/deps.sh installs python3-pyatspi)" >&2; exit 1; }
# shellcheck source=tests/e2e/xsession.sh
source "$here/xsession.sh"
xsession_start

bus_pid=""
eval "$(declare -f cleanup | sed '1s/^cleanup/xsession_cleanup/')"
cleanup() {
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
    xsession_cleanup
}
"$launcher" --launch-immediately >"$work/atspi.log" 2>&1 &
bus_pid=$!
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 ||
    { cat "$work/atspi.log" >&2; echo "accessibility bus did not start" >&2; exit 1; }
# Qt serves the accessibility bus even when no screen reader has asked for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

faults=0
# check WINDOW TITLE-REGEX: the window has a title and its accessible tree is checked.
check() {
    local title
    title=$(xdotool getwindowname "$1" 2>/dev/null || true)
    echo "-- window $1: title '$title'"
    if [ -z "$title" ] || [ "$title" = vanexa ]; then
        echo "accessible names: FAIL: window $1 has no title of its own ('$title')"
        faults=$((faults + 1))
    fi
    "$python" "$here/atspi_names.py" vanexa "$2" || faults=$((faults + 1))
}

# The splash comes first; the main window shows once it has gone.
SPLASH=456x320
cd "$work/start"
"$vanexa" >"$work/vanexa.log" 2>&1 &
pid=$!
splash=$(window $SPLASH "splash")
check_title() {
    local title
    title=$(xdotool getwindowname "$1" 2>/dev/null || true)
    echo "-- window $1 ($2): title '$title'"
    if [ -z "$title" ] || [ "$title" = vanexa ]; then
        echo "accessible names: FAIL: the $2 has no title of its own ('$title')"
        faults=$((faults + 1))
    fi
}
check_title "$splash" "splash"
main=$(window $MAIN "main")
check "$main" '^Vanexa v '

# A status line announces its change: Express Delete without a file says so.
"$python" "$here/atspi_names.py" --announced "Express Delete status" "Please Select a File!!!" "$work/listening" \
    >"$work/announced.log" 2>&1 &
listener=$!
for _ in $(seq 100); do
    [ -e "$work/listening" ] && break
    sleep 0.1
done
click "$main" $main_express
if wait "$listener"; then
    cat "$work/announced.log"
else
    cat "$work/announced.log"
    faults=$((faults + 1))
fi

# Add Job, with a file that is gone before the run, so that the run has an error to log.
doomed="$work/files/gone before the run.bin"
make_file "$doomed" 1000
click "$main" $main_add_job
addjob=$(window $ADDJOB "Add Job")
check "$addjob" '^Add Job$'
click "$addjob" $addjob_browse
choose '^Open$' "$doomed"
addjob=$(window $ADDJOB "Add Job")
click_until_gone "$addjob" $addjob_add "Add Job"
rm "$doomed"
main=$(window $MAIN "main")

# The queue run, its error prompt and the error log.
click "$main" $main_start
queue=$(window $QUEUE "queue progress")
alert=$(named '^Alert$' "error prompt")
check "$queue" '^Shredding Jobs$'
check "$alert" '^Alert$'
keys "$alert" Return
log=$(window $ERRLOG "error log")
check "$log" '^Error Log$'
click_until_gone "$log" $errlog_accept "the error log's Accept"
queue=$(window $QUEUE "queue progress")
click_until_gone "$queue" $queue_accept "the queue's Accept"
main=$(window $MAIN "main")

click "$main" $main_info
info=$(window $INFO "information")
check "$info" '^Information$'
keys "$info" Escape
gone "$info" "information"

click "$main" $main_sweep
wizard=$(window $WIZARD "TraceSweep wizard")
check "$wizard" '^TraceSweep Wizard$'
keys "$wizard" Escape
gone "$wizard" "TraceSweep wizard"

options 4
rightclick=$(window $RIGHTCLICK "right-click settings")
check "$rightclick" '^Right-click Settings'
keys "$rightclick" Escape
gone "$rightclick" "right-click settings"

xdotool mousemove --sync --window "$main" $main_body click 3
popup "$main" >/dev/null
xdotool key --delay 30 Down Down Down Return
about=$(window $ABOUT "About")
check "$about" '^About Vanexa$'
keys "$about" Escape
gone "$about" "About"

target="$work/files/express.bin"
make_file "$target" 50000
click "$main" $main_browse
choose '^Open$' "$target"
main=$(window $MAIN "main")
click "$main" $main_express
express=$(window $EXPRESS "Express progress")
check "$express" '^Express Delete$'
click_until_gone "$express" $express_accept "Express Accept"
main=$(window $MAIN "main")

end_vanexa
echo "accessible names: $faults window(s) with faults, in $((SECONDS - started)) s"
[ "$faults" -eq 0 ]
