# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers to drive the real `vanexa` on an Xvfb server of its own with real input events
# (xdotool): a private HOME and XDG folders, windows found by their size or title by polling,
# clicks at control centres, keys, and Qt's file dialog answered by typing a path.
# Source it, then call xsession_start; $vanexa names the program. Needs Xvfb and xdotool.

xsession_start() {
    for tool in Xvfb xdotool; do
        command -v "$tool" >/dev/null || { echo "$tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
    done
    work=$(mktemp -d "${TMPDIR:-/tmp}/vanexa-soak.XXXXXX")
    xvfb_pid=""
    pid=""
    cleanup() {
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
        [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
        wait 2>/dev/null
        rm -rf "$work"
    }
    trap cleanup EXIT

    export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
    export XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state" XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR" \
        "$work/start" "$work/files" "$work/tasks"
    chmod 700 "$XDG_RUNTIME_DIR"
    # The question before shredding is off, as a test harness switches it off; the session test
    # of the question turns it on with confirm_setting.
    confirm_setting false
    # Qt's own widgets throughout, whatever desktop the test was started from.
    unset XDG_CURRENT_DESKTOP DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID KDE_FULL_SESSION QT_QPA_PLATFORMTHEME \
        WAYLAND_DISPLAY SESSION_MANAGER
    export QT_QPA_PLATFORM=xcb

    # A display of our own: Xvfb picks a free number and tells it on the descriptor, unless
    # XSESSION_DISPLAY names the one to take (machines shared by several test runs). -noreset:
    # when the program ends, the server would otherwise reset and refuse the next start for a while.
    exec 3>"$work/display"
    if [ -n "${XSESSION_DISPLAY:-}" ]; then
        [ ! -e "/tmp/.X$XSESSION_DISPLAY-lock" ] || { echo "vanexa session: display :$XSESSION_DISPLAY is taken" >&2; exit 1; }
        echo "$XSESSION_DISPLAY" >&3
        Xvfb ":$XSESSION_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    else
        Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    fi
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "vanexa session: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
    # A loaded machine may take a while; a server that never answers is said, not used.
    for _ in $(seq 300); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdotool getdisplaygeometry >/dev/null 2>&1 ||
        { echo "vanexa session: Xvfb $DISPLAY did not answer within 30 s" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    # A display that another server already holds is not ours to use.
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "vanexa session: Xvfb $DISPLAY did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    started=$SECONDS
}

fail() {
    echo "vanexa session: FAIL: $*" >&2
    echo "vanexa session: visible windows of the program:" >&2
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        echo "  $w $(xdotool getwindowname "$w" 2>/dev/null) $(xdotool getwindowgeometry "$w" 2>/dev/null | tr '\n' ' ')" >&2
    done
    exit 1
}
alive() {
    kill -0 "$pid" 2>/dev/null || {
        wait "$pid" && status=0 || status=$?
        pid=""
        tail -n 20 "$work/vanexa.log" >&2 2>/dev/null || true
        fail "vanexa ended (status $status) $1"
    }
}

# window SIZE WHAT: the id of the program's visible window of SIZE ("369x645"), once there is one.
window() {
    local size=$1 what=$2 deadline=$((SECONDS + 60)) w
    while :; do
        alive "while waiting for $what"
        for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            if [ "$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/^ *Geometry: //p')" = "$size" ]; then
                echo "$w"
                return
            fi
        done
        [ $SECONDS -lt $deadline ] || fail "no $what window ($size)"
        sleep 0.05
    done
}
# named TITLE-REGEX WHAT: the id of the program's visible window whose title matches.
named() {
    local title=$1 what=$2 deadline=$((SECONDS + 60)) w
    while :; do
        alive "while waiting for $what"
        w=$(xdotool search --all --onlyvisible --pid "$pid" --name "$title" 2>/dev/null | head -n1 || true)
        if [ -n "$w" ]; then
            echo "$w"
            return
        fi
        [ $SECONDS -lt $deadline ] || fail "no $what window"
        sleep 0.05
    done
}
shown() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$1"; }
# gone WINDOW WHAT: waits until the window is no longer shown.
gone() {
    local deadline=$((SECONDS + 60))
    while shown "$1"; do
        alive "while $2 closes"
        [ $SECONDS -lt $deadline ] || fail "$2 stays open"
        sleep 0.05
    done
}
# A popup menu of the program: a visible window that is none of the ones listed.
popup() {
    local deadline=$((SECONDS + 30)) w
    while :; do
        alive "while waiting for a menu"
        for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            case " $* " in *" $w "*) ;; *) echo "$w"; return ;; esac
        done
        [ $SECONDS -lt $deadline ] || fail "no menu"
        sleep 0.05
    done
}
click() { xdotool mousemove --sync --window "$1" "$2" "$3" click 1; }
keys() {
    local w=$1
    shift
    xdotool windowfocus --sync "$w" 2>/dev/null || true
    xdotool key --delay 30 "$@"
}
# Clicks a button until its window closes (it may still be disabled while a run ends).
click_until_gone() {
    local deadline=$((SECONDS + 60))
    while shown "$1"; do
        alive "while pressing $4"
        click "$1" "$2" "$3"
        [ $SECONDS -lt $deadline ] || fail "$4 does not close its window"
        sleep 0.1
    done
}
# choose FILE-DIALOG-TITLE PATH: types PATH into Qt's file dialog and confirms.
choose() {
    local dialog
    dialog=$(named "$1" "file dialog")
    xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool key --delay 20 ctrl+a
    xdotool type --delay 5 "$2"
    xdotool key --delay 20 Return
    gone "$dialog" "the file dialog"
}
make_file() { head -c "$2" /dev/urandom >"$1"; }
# confirm_setting true|false: the question before shredding, in the program's settings file.
confirm_setting() {
    mkdir -p -m 700 "$XDG_CONFIG_HOME/vanexa"
    printf '[General]\nconfirmBeforeShredding=%s\n' "$1" >"$XDG_CONFIG_HOME/vanexa/vanexa.conf"
}

# Window sizes, and the centres of the controls pressed (pixels within their window).
MAIN=369x645 EXPRESS=369x279 QUEUE=369x364 ADDJOB=369x342 INFO=369x542 WIZARD=369x432 ERRLOG=369x404
ABOUT=352x89 RIGHTCLICK=292x230 SPLASH=456x320
main_add_job="105 529" main_start="183 580" main_info="293 109" main_options="91 116" main_sweep="211 116"
main_express="184 286" main_browse="124 240" main_body="184 625"
express_accept="120 230" queue_accept="120 303" errlog_accept="184 358" errlog_warnings="184 291"
addjob_browse="309 242" addjob_add="101 292"

# Starts the program in its own start folder; $main is its main window once it shows.
start_vanexa() {
    cd "$work/start"
    "$vanexa" "$@" >"$work/vanexa.log" 2>&1 &
    pid=$!
    main=$(window $MAIN "main")
}
# Escape ends the program; fails unless it ends with status 0.
end_vanexa() {
    keys "$main" Escape
    local deadline=$((SECONDS + 60)) status
    while kill -0 "$pid" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "Escape did not end the program"
        sleep 0.05
    done
    wait "$pid" && status=0 || status=$?
    pid=""
    [ "$status" -eq 0 ] || { cat "$work/vanexa.log" >&2; fail "exit status $status"; }
}
# Saves a picture of window WIN as PNG file OUT.
picture() { xwd -id "$1" -silent | xwdtopnm 2>/dev/null | pnmtopng >"$2"; }

# Options menu entry N (1 Load Task List, 2 Save Task List, 3 TraceSweep, 4 Right-click Menu).
options() {
    click "$main" $main_options
    local menu
    menu=$(popup "$main")
    local downs=()
    for _ in $(seq "$1"); do downs+=(Down); done
    xdotool key --delay 30 "${downs[@]}" Return
    gone "$menu" "the Options menu"
}
# open_and_escape WHAT SIZE: the window opened by the last action closes by Escape.
escape_window() {
    local w
    w=$(window "$1" "$2")
    keys "$w" Escape
    gone "$w" "$2"
}

