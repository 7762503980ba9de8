#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The questions of the real program, answered with real key presses on its own Xvfb server:
# every destroying command (Express Delete, Start Job(s), the TraceSweep run, a right-click run)
# waits for the question with the file untouched, Cancel leaves it, Shred removes it; "Don't ask
# again" holds across a restart and Options turns it back on; Escape during a Government Express
# Delete asks (No: the run ends, the file is gone; Yes: the file stays whole and the window says
# so); Escape on a main window with queued jobs asks; a right-click run over two files on one
# tmpfs ends with the warnings prompt and one warning line. Pictures of the windows go to
# SHOTS when it is given.
#
#   confirm_session.sh VANEXA [SHOTS]
set -euo pipefail
vanexa=$(realpath "$1")
shots=${2:+$(realpath -m "$2")}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/xsession.sh
source "$here/xsession.sh"
xsession_start
confirm_setting true
[ -n "$shots" ] && mkdir -p "$shots"
# Nothing of the storage may be hidden here: the warnings are part of what is checked.
unset VANEXA_STORAGE_WARNINGS

# shot WINDOW NAME: a picture of the window, when pictures are asked for and xwd is there.
shot() {
    [ -n "$shots" ] && command -v xwd >/dev/null || return 0
    sleep 0.3
    picture "$1" "$shots/$2.png"
}
sum() { sha256sum "$1" | cut -d' ' -f1; }
# waits_untouched FILE SUM: the file stays as it was while the question waits for an answer.
waits_untouched() {
    sleep 3
    [ -f "$1" ] && [ "$(sum "$1")" = "$2" ] || fail "$1 changed while the question was open"
}
no_window() {
    if w=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null) && [ -n "$w" ]; then
        fail "a window '$1' is open"
    fi
}
# ended: waits for the program to end by itself with status 0.
ended() {
    local deadline=$((SECONDS + 120)) status
    while kill -0 "$pid" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "the program did not end ($1)"
        sleep 0.05
    done
    wait "$pid" && status=0 || status=$?
    pid=""
    [ "$status" -eq 0 ] || { cat "$work/vanexa.log" >&2; fail "exit status $status ($1)"; }
}
choose_express() {
    click "$main" $main_browse
    choose '^Open$' "$1"
    main=$(window $MAIN "main")
}
main_government="277 194" main_fast="277 242"

start_vanexa

# Express Delete waits for the question; Cancel leaves the file, Shred removes it.
target="$work/files/express.bin"
make_file "$target" 40000
before=$(sum "$target")
choose_express "$target"
click "$main" $main_express
box=$(named '^Confirm Shredding$' "the question before Express Delete")
shot "$box" confirm-express
waits_untouched "$target" "$before"
keys "$box" Escape
gone "$box" "the question"
main=$(window $MAIN "main")
[ "$(sum "$target")" = "$before" ] || fail "Cancel changed $target"
click "$main" $main_express
box=$(named '^Confirm Shredding$' "the question before Express Delete")
keys "$box" alt+s
express=$(window $EXPRESS "Express progress")
click_until_gone "$express" $express_accept "Express Accept"
[ ! -e "$target" ] || fail "Shred left $target"
main=$(window $MAIN "main")
echo "session: Express Delete asked, Cancel kept the file, Shred removed it"

# Start Job(s) the same way.
queued="$work/files/queued.bin"
make_file "$queued" 30000
before=$(sum "$queued")
click "$main" $main_add_job
addjob=$(window $ADDJOB "Add Job")
click "$addjob" $addjob_browse
choose '^Open$' "$queued"
addjob=$(window $ADDJOB "Add Job")
click_until_gone "$addjob" $addjob_add "Add Job"
main=$(window $MAIN "main")
shot "$main" main-with-job
click "$main" $main_start
box=$(named '^Confirm Shredding$' "the question before Start Job(s)")
shot "$box" confirm-queue
waits_untouched "$queued" "$before"
keys "$box" Escape
gone "$box" "the question"
main=$(window $MAIN "main")

# Escape on the main window with a job queued asks; Cancel keeps the program and its queue.
keys "$main" Escape
quit=$(named '^Quit Vanexa$' "the question before the queue is lost")
shot "$quit" quit-with-jobs
keys "$quit" Escape
gone "$quit" "the quit question"
alive "after Cancel on the quit question"
main=$(window $MAIN "main")

click "$main" $main_start
box=$(named '^Confirm Shredding$' "the question before Start Job(s)")
keys "$box" alt+s
queue=$(window $QUEUE "queue progress")
click_until_gone "$queue" $queue_accept "the queue's Accept"
[ ! -e "$queued" ] || fail "Shred left the queued file"
main=$(window $MAIN "main")
echo "session: Start Job(s) asked, Cancel kept the file, Shred removed it; Escape with a queue asked"

# The TraceSweep run: a profile with cookies, asked about before anything is cleaned.
profile="$HOME/.mozilla/firefox/session.default"
mkdir -p "$profile"
: >"$profile/prefs.js"
make_file "$profile/cookies.sqlite" 20000
before=$(sum "$profile/cookies.sqlite")
# sweep_start: Start in the wizard until it asks; the wizard refuses while any process named like
# Firefox runs on the machine (another test's browser), so its warning is answered and Start
# pressed again a little later.
sweep_start() {
    local deadline=$((SECONDS + 180)) w
    while :; do
        keys "$wizard" Return
        for _ in $(seq 100); do
            w=$(xdotool search --all --onlyvisible --pid "$pid" --name '^(Confirm Shredding|Warning)$' 2>/dev/null |
                head -n1 || true)
            [ -n "$w" ] && break
            sleep 0.1
        done
        [ -n "$w" ] || fail "Start in the wizard showed nothing"
        if [ "$(xdotool getwindowname "$w")" = "Confirm Shredding" ]; then
            box=$w
            return
        fi
        keys "$w" Return
        gone "$w" "the wizard's warning"
        [ $SECONDS -lt $deadline ] || fail "a process named like Firefox kept running"
        sleep 3
    done
}
click "$main" $main_sweep
wizard=$(window $WIZARD "TraceSweep wizard")
sweep_start
shot "$box" confirm-tracesweep
waits_untouched "$profile/cookies.sqlite" "$before"
keys "$box" Escape
gone "$box" "the question"
wizard=$(window $WIZARD "TraceSweep wizard") # Cancel changes nothing: the wizard stays
sweep_start
keys "$box" alt+s
queue=$(window $QUEUE "queue progress")
click_until_gone "$queue" $queue_accept "the queue's Accept"
[ ! -e "$profile/cookies.sqlite" ] || fail "the TraceSweep run left cookies.sqlite"
main=$(window $MAIN "main")
echo "session: the TraceSweep run asked, Cancel kept the profile, Shred cleaned it"

# "Don't ask again", then a restart: no question; Options turns it back on.
target="$work/files/once.bin"
make_file "$target" 20000
choose_express "$target"
click "$main" $main_express
box=$(named '^Confirm Shredding$' "the question before Express Delete")
keys "$box" alt+d
shot "$box" confirm-dont-ask-again
keys "$box" alt+s
express=$(window $EXPRESS "Express progress")
click_until_gone "$express" $express_accept "Express Accept"
main=$(window $MAIN "main")
end_vanexa
grep -qx 'confirmBeforeShredding=false' "$XDG_CONFIG_HOME/vanexa/vanexa.conf" ||
    fail "Don't ask again was not written: $(cat "$XDG_CONFIG_HOME/vanexa/vanexa.conf")"
start_vanexa
target="$work/files/unasked.bin"
make_file "$target" 20000
choose_express "$target"
click "$main" $main_express
express=$(window $EXPRESS "Express progress")
no_window '^Confirm Shredding$'
click_until_gone "$express" $express_accept "Express Accept"
[ ! -e "$target" ] || fail "Express Delete without the question left $target"
main=$(window $MAIN "main")
click "$main" $main_options
menu=$(popup "$main")
shot "$menu" options-menu
xdotool key --delay 30 Down Down Down Down Down Return
gone "$menu" "the Options menu"
# The menu is gone from the screen a moment before its command has written the setting.
display_poll 10 grep -qx 'confirmBeforeShredding=true' "$XDG_CONFIG_HOME/vanexa/vanexa.conf" ||
    fail "Options did not turn the question on: $(cat "$XDG_CONFIG_HOME/vanexa/vanexa.conf")"
target="$work/files/asked again.bin"
make_file "$target" 20000
before=$(sum "$target")
main=$(window $MAIN "main")
choose_express "$target"
click "$main" $main_express
box=$(named '^Confirm Shredding$' "the question, on again")
keys "$box" Escape
gone "$box" "the question"
[ "$(sum "$target")" = "$before" ] || fail "Cancel changed $target"
main=$(window $MAIN "main")
echo "session: Don't ask again held across a restart, Options turned the question on again"

# Escape during a Government Express Delete asks. No: the run goes on and the file is gone.
confirm_setting false
click "$main" $main_government
target="$work/files/government.bin"
make_file "$target" $((16 * 1024 * 1024))
choose_express "$target"
click "$main" $main_express
express=$(window $EXPRESS "Express progress")
keys "$express" Escape
stop=$(named '^Stop Shredding$' "the question on Escape")
shot "$stop" stop-question
keys "$stop" alt+n
gone "$stop" "the stop question"
shown "$express" || fail "No closed the Express window"
shot "$express" express-running
deadline=$((SECONDS + 300))
while [ -e "$target" ]; do
    [ $SECONDS -lt $deadline ] || fail "the Government run did not end"
    sleep 0.2
done
click_until_gone "$express" $express_accept "Express Accept"
main=$(window $MAIN "main")
# Yes: the file stays at its full length and the window says so.
target="$work/files/stopped.bin"
make_file "$target" $((64 * 1024 * 1024))
choose_express "$target"
click "$main" $main_express
express=$(window $EXPRESS "Express progress")
keys "$express" Escape
stop=$(named '^Stop Shredding$' "the question on Escape")
keys "$stop" alt+y
gone "$stop" "the stop question"
# The job stops at its next block; the picture shows what the window says then.
sleep 2
[ "$(stat -c %s "$target")" -eq $((64 * 1024 * 1024)) ] || fail "Yes: the stopped file lost its length"
shot "$express" express-stopped
click_until_gone "$express" $express_accept "Express Accept"
[ "$(stat -c %s "$target")" -eq $((64 * 1024 * 1024)) ] || fail "Yes: the stopped file is not at full length"
main=$(window $MAIN "main")
click "$main" $main_fast
end_vanexa
echo "session: Escape during Government asked; No let it finish, Yes left the file whole"

# Right-click runs: the question comes before anything; Cancel ends the program, Shred shreds.
confirm_setting true
target="$work/files/right click.bin"
make_file "$target" 10000
before=$(sum "$target")
cd "$work/start"
"$vanexa" -vnxa "$target" >"$work/vanexa.log" 2>&1 &
pid=$!
box=$(named '^Confirm Shredding$' "the question before a right-click run")
shot "$box" confirm-right-click
waits_untouched "$target" "$before"
keys "$box" Escape
ended "Cancel in a right-click run"
[ "$(sum "$target")" = "$before" ] || fail "Cancel in a right-click run changed $target"
"$vanexa" -vnxa "$target" >"$work/vanexa.log" 2>&1 &
pid=$!
box=$(named '^Confirm Shredding$' "the question before a right-click run")
keys "$box" alt+s
# The file is on the disk of the test, where the storage may warn too: answer what comes.
deadline=$((SECONDS + 60))
while kill -0 "$pid" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
    w=$(xdotool search --all --onlyvisible --pid "$pid" --name '^(Alert|Finished with Warnings)$' 2>/dev/null | head -n1 || true)
    [ -n "$w" ] && keys "$w" Escape
    sleep 0.2
done
ended "a right-click run"
[ ! -e "$target" ] || fail "the right-click run left $target"
echo "session: a right-click run asked; Cancel ended it with the file untouched, Shred removed it"

# Two files on one tmpfs: the warnings prompt, not the errors one, and one warning line.
confirm_setting false
shm=$(mktemp -d /dev/shm/vanexa-session.XXXXXX)
trap 'rm -rf "$shm"; cleanup' EXIT
[ "$(stat -f -c %T "$shm")" = tmpfs ] || fail "/dev/shm is not a tmpfs here"
make_file "$shm/one.bin" 5000
make_file "$shm/two.bin" 7000
"$vanexa" -vnxa "$shm/one.bin" -vnxa "$shm/two.bin" >"$work/vanexa.log" 2>&1 &
pid=$!
prompt=$(named '^Finished with Warnings$' "the warnings prompt")
no_window '^Alert$'
shot "$prompt" warnings-prompt
keys "$prompt" Return
log=$(window $ERRLOG "the log window")
# The warnings field: focused by a click, copied whole through the clipboard.
click "$log" $errlog_warnings
xdotool key --delay 30 ctrl+a ctrl+c
sleep 0.3
warnings=$(xsel --clipboard --output 2>/dev/null || true)
shot "$log" log-warnings
lines=$(printf '%s\n' "$warnings" | grep -c '^Warning - ' || true)
[ "$lines" -eq 1 ] || fail "$lines warning lines, not 1: $warnings"
case "$warnings" in
*"memory-backed file system (tmpfs)"*"$shm/one.bin and 1 more file on "*) ;;
*) fail "the warning line does not name the file system once: $warnings" ;;
esac
click_until_gone "$log" $errlog_accept "the log's Accept"
ended "the right-click run on tmpfs"
[ ! -e "$shm/one.bin" ] && [ ! -e "$shm/two.bin" ] || fail "the tmpfs files are still there"
echo "session: a right-click run on tmpfs ended with the warnings prompt and one warning line"
echo "session: all passed in $((SECONDS - started)) s"
