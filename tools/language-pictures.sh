#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pictures of every window of the real program in each shipped language, for a look at texts that
# are cut or left in English: the main window and its Options and system menus, the file dialog,
# the question before shredding, Express Delete, Add Job, the queue run with its prompt and error
# log, the TraceSweep wizard, the information window and its update note, About and the
# right-click settings. Driven by real input events on an Xvfb server of its own.
#
#   tools/language-pictures.sh [VANEXA] [LANG...]     (default: de_DE.UTF-8 fr_FR.UTF-8)
#
# The pictures land in build/screenshots/<language>/. Needs a built tree (bash tools/build.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
vanexa=$(realpath "${1:-$top/build/src/vanexa}")
shift || true
languages=("$@")
[ ${#languages[@]} -gt 0 ] || languages=(de_DE.UTF-8 fr_FR.UTF-8)
for tool in xwd xwdtopnm Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
done
# shellcheck source=tests/e2e/xsession.sh
source "$top/tests/e2e/xsession.sh"
xsession_start
# A window is mapped before its first paint has reached the server: let it settle.
shot() {
    sleep 0.6
    picture "$1" "$out/$2.png"
}
# Titles of the windows found by name, in any shipped language; a letter outside ASCII is
# matched by any characters, as xdotool may see the title in another encoding.
open_title='^(Open|.+ffnen|Ouvrir)$'
alert_title='^(Alert|Hinweis|Alerte)$'
confirm_title='^(Confirm Shredding|Schreddern best.+tigen|Confirmer le d.+chiquetage)$'
updates_title='^(Updates|Aktualisierungen|Mises .+ jour)$'

mkdir -p "$HOME/.mozilla/firefox/abcd.default"
printf '[Profile0]\nName=default\nIsRelative=1\nPath=abcd.default\n' >"$HOME/.mozilla/firefox/profiles.ini"
echo 'user_pref("browser.startup.page", 1);' >"$HOME/.mozilla/firefox/abcd.default/prefs.js"

for language in "${languages[@]}"; do
    out="$top/build/screenshots/${language%%.*}"
    mkdir -p "$out"
    export LANG=$language LANGUAGE="" LC_ALL=""
    confirm_setting false
    start_vanexa
    shot "$main" main

    # The Options menu and the system menu (right button on the body).
    click "$main" $main_options
    menu=$(popup "$main")
    sleep 0.4
    picture root "$out/options-menu.png"
    keys "$menu" Escape
    gone "$menu" "the Options menu"
    xdotool mousemove --sync --window "$main" $main_body click 3
    menu=$(popup "$main")
    sleep 0.4
    picture root "$out/system-menu.png"
    keys "$menu" Up Return
    about=$(window $ABOUT "About")
    shot "$about" about
    keys "$about" Escape
    gone "$about" "About"

    # Express Delete: the status line without a file, the file dialog, the question, the run.
    click "$main" $main_express
    shot "$main" main-status
    target="$work/files/Bericht.pdf"
    make_file "$target" 300000
    click "$main" $main_browse
    dialog=$(named "$open_title" "file dialog")
    shot "$dialog" file-dialog
    choose "$open_title" "$target"
    main=$(window $MAIN "main")
    confirm_setting true
    click "$main" $main_express
    question=$(named "$confirm_title" "the question")
    shot "$question" question
    # Shred by its mnemonic letter: the question's default answer is Cancel.
    case $language in fr*) keys "$question" alt+d ;; *) keys "$question" alt+s ;; esac
    express=$(window $EXPRESS "Express progress")
    while [ -e "$target" ]; do sleep 0.05; done
    shot "$express" express-progress
    click_until_gone "$express" $express_accept "Express Accept"
    confirm_setting false
    main=$(window $MAIN "main")

    # Add Job, then a run with one missing file: its prompt, the error log, the end of the run.
    for name in "Urlaubsplanung.odt" "alte Abrechnung.pdf"; do
        make_file "$work/files/$name" 200000
        click "$main" $main_add_job
        addjob=$(window $ADDJOB "Add Job")
        click "$addjob" $addjob_browse
        choose "$open_title" "$work/files/$name"
        addjob=$(window $ADDJOB "Add Job")
        [ "$name" = "Urlaubsplanung.odt" ] && shot "$addjob" add-job
        click_until_gone "$addjob" $addjob_add "Add Job"
    done
    main=$(window $MAIN "main")
    shot "$main" main-jobs
    rm "$work/files/alte Abrechnung.pdf"
    click "$main" $main_start
    queue=$(window $QUEUE "queue progress")
    alert=$(named "$alert_title" "error prompt")
    shot "$alert" errors-prompt
    keys "$alert" Return
    log=$(window $ERRLOG "error log")
    shot "$log" error-log
    click_until_gone "$log" $errlog_accept "the error log's Accept"
    queue=$(window $QUEUE "queue progress")
    shot "$queue" queue-progress
    click_until_gone "$queue" $queue_accept "the queue's Accept"
    main=$(window $MAIN "main")

    click "$main" $main_sweep
    wizard=$(window $WIZARD "TraceSweep wizard")
    shot "$wizard" tracesweep
    keys "$wizard" Escape
    gone "$wizard" "TraceSweep wizard"

    click "$main" $main_info
    info=$(window $INFO "information")
    shot "$info" info
    click "$info" 130 473 # Updates
    note=$(named "$updates_title" "the update note")
    shot "$note" updates
    keys "$note" Escape
    gone "$note" "the update note"
    keys "$info" Escape
    gone "$info" "information"

    main=$(window $MAIN "main")
    options 4
    rightclick=$(window $RIGHTCLICK "right-click settings")
    shot "$rightclick" right-click-settings
    keys "$rightclick" Escape
    gone "$rightclick" "right-click settings"
    end_vanexa
    echo "pictures of $language in $out"
done
