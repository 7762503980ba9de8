#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A working session of the real program: one `vanexa` process on its own Xvfb server, driven by
# real input events (xdotool), in a private HOME and XDG folders. Every secondary window opens and
# closes again and again, Express Delete shreds real files chosen through Browse, a queue is built
# in the Add Job window, saved, loaded and run (its error log included), and Escape ends the
# program with status 0. Windows are found by polling, never by fixed sleeps.
#
#   soak.sh VANEXA [ROUNDS]
set -euo pipefail
vanexa=$(realpath "$1")
rounds=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/xsession.sh
source "$here/xsession.sh"
xsession_start

start_vanexa

# The queue: two jobs chosen in the Add Job window, one of them a file that will be missing.
job_file="$work/files/queued job.bin"
missing_file="$work/files/never there.bin"
make_file "$job_file" 70000
make_file "$missing_file" 10
for target in "$job_file" "$missing_file"; do
    click "$main" $main_add_job
    addjob=$(window $ADDJOB "Add Job")
    click "$addjob" $addjob_browse
    choose '^Open$' "$target"
    addjob=$(window $ADDJOB "Add Job")
    click_until_gone "$addjob" $addjob_add "Add Job"
done
rm "$missing_file"
options 2
choose '^New Task$' "$work/tasks/jobs"
main=$(window $MAIN "main")
[ -f "$work/tasks/jobs.tsk" ] || fail "the task list was not saved as jobs.tsk: $(ls "$work/tasks")"

# run_queue: Start Job(s); the missing job's error is offered, its log opened and closed.
run_queue() {
    click "$main" $main_start
    local queue alert log
    queue=$(window $QUEUE "queue progress")
    alert=$(named '^Alert$' "error prompt")
    keys "$alert" Return
    log=$(window $ERRLOG "error log")
    click_until_gone "$log" $errlog_accept "the error log's Accept"
    queue=$(window $QUEUE "queue progress")
    click_until_gone "$queue" $queue_accept "the queue's Accept"
    window $MAIN "main" >/dev/null
}

for round in $(seq "$rounds"); do
    echo "soak: round $round ($((SECONDS - started)) s)"
    if [ "$round" -gt 1 ]; then
        make_file "$job_file" 70000
        options 1
        choose '^Open$' "$work/tasks/jobs.tsk"
        main=$(window $MAIN "main")
    fi
    run_queue
    # A job added by hand removes its file; a loaded one keeps its file, emptied.
    if [ "$round" -eq 1 ]; then
        [ ! -e "$job_file" ] || fail "round $round: the queued file is still there"
    else
        [ -f "$job_file" ] && [ ! -s "$job_file" ] || fail "round $round: the loaded job did not empty its file"
    fi

    click "$main" $main_add_job
    escape_window $ADDJOB "Add Job"
    click "$main" $main_info
    escape_window $INFO "information"
    click "$main" $main_sweep
    escape_window $WIZARD "TraceSweep wizard"
    options 4
    escape_window $RIGHTCLICK "right-click settings"
    xdotool mousemove --sync --window "$main" $main_body click 3
    menu=$(popup "$main")
    xdotool key --delay 30 Down Down Down Return
    escape_window $ABOUT "About"

    target="$work/files/express $round.bin"
    make_file "$target" 50000
    click "$main" $main_browse
    choose '^Open$' "$target"
    main=$(window $MAIN "main")
    click "$main" $main_express
    express=$(window $EXPRESS "Express progress")
    click_until_gone "$express" $express_accept "Express Accept"
    [ ! -e "$target" ] || fail "round $round: Express Delete left $target"
    main=$(window $MAIN "main")
done

end_vanexa
# The settings folder holds only the program's own folder (Qt's file-dialog state lives elsewhere).
[ "$(ls -A "$XDG_CONFIG_HOME")" = "vanexa" ] || fail "foreign files in the config folder: $(ls -A "$XDG_CONFIG_HOME")"
echo "soak: $rounds rounds passed in $((SECONDS - started)) s"
