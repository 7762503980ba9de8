#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the pictures of the user guide (docs/guide/images) from the real program on an Xvfb
# server of its own, driven by real input events, and two review pictures into
# build/screenshots/x11: the main window with Professional checked and the Express Delete window
# after a failure. Needs a built tree (bash tools/build.sh); installs xwd and netpbm if missing.
#
#   tools/guide-pictures.sh [VANEXA] [OUT-FOLDER]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
vanexa=$(realpath "${1:-$top/build/src/vanexa}")
out=$(realpath -m "${2:-$top/docs/guide/images}")
review="$top/build/screenshots/x11"
# shellcheck source=tests/e2e/xsession.sh
source "$top/tests/e2e/xsession.sh"
display_install xwd:x11-apps xwdtopnm:netpbm Xvfb:xvfb xdotool:xdotool
mkdir -p "$out" "$review"
xsession_start
# A window is mapped before its first paint has reached the server: let it settle.
shot() {
    sleep 0.5
    picture "$1" "$2"
}

# A Firefox profile in the session's home, so that the wizard lists the browser as a user sees it.
mkdir -p "$HOME/.mozilla/firefox/abcd.default"
printf '[Profile0]\nName=default\nIsRelative=1\nPath=abcd.default\n' >"$HOME/.mozilla/firefox/profiles.ini"
echo 'user_pref("browser.startup.page", 1);' >"$HOME/.mozilla/firefox/abcd.default/prefs.js"

start_vanexa
click "$main" 277 218 # Professional
shot "$main" "$review/main-professional.png"
click "$main" 277 242 # back to Fast for the guide's picture
shot "$main" "$out/main.png"

# Express Delete of a file that is gone by the time the job starts, then a good one.
for case in failed done; do
    target="$work/files/report $case.pdf"
    make_file "$target" 300000
    click "$main" $main_browse
    choose '^Open$' "$target"
    [ "$case" = failed ] && rm "$target"
    main=$(window $MAIN "main")
    click "$main" $main_express
    express=$(window $EXPRESS "Express progress")
    if [ "$case" = failed ]; then
        shot "$express" "$review/express-failed.png"
        cp "$review/express-failed.png" "$out/express-failed.png"
    else
        while [ -e "$target" ]; do sleep 0.05; done
        shot "$express" "$out/express-progress.png"
    fi
    click_until_gone "$express" $express_accept "Express Accept"
    main=$(window $MAIN "main")
done

# A queue with one file and one that will be missing: the end of the run and its error log.
for name in "holiday plans.odt" "old statement.pdf"; do
    make_file "$work/files/$name" 200000
    click "$main" $main_add_job
    addjob=$(window $ADDJOB "Add Job")
    click "$addjob" $addjob_browse
    choose '^Open$' "$work/files/$name"
    addjob=$(window $ADDJOB "Add Job")
    [ "$name" = "holiday plans.odt" ] && shot "$addjob" "$out/add-job.png"
    click_until_gone "$addjob" $addjob_add "Add Job"
done
rm "$work/files/old statement.pdf"
click "$main" $main_start
queue=$(window $QUEUE "queue progress")
alert=$(named '^Alert$' "error prompt")
keys "$alert" Return
log=$(window $ERRLOG "error log")
shot "$log" "$out/error-log.png"
click_until_gone "$log" $errlog_accept "the error log's Accept"
queue=$(window $QUEUE "queue progress")
shot "$queue" "$out/queue-progress.png"
click_until_gone "$queue" $queue_accept "the queue's Accept"
main=$(window $MAIN "main")

click "$main" $main_sweep
wizard=$(window $WIZARD "TraceSweep wizard")
shot "$wizard" "$out/tracesweep.png"
keys "$wizard" Escape
gone "$wizard" "TraceSweep wizard"
click "$main" $main_info
info=$(window $INFO "information")
shot "$info" "$out/info.png"
keys "$info" Escape
gone "$info" "information"
end_vanexa
echo "pictures in $out, review pictures in $review"
