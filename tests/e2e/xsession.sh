# SPDX-License-Identifier: GPL-3.0-or-later
# The one shell library of the display tests and picture tools.
# - Display chores (display_*): an Xvfb of our own, a window manager (openbox), a compositor
#   (xcompmgr) or Weston nested in it, polling, pictures, and the end of all that was started.
# - A session of the real `vanexa` driven with real input events (xdotool): a private HOME and XDG
#   folders, windows found by their size or title by polling, clicks at control centres, keys, and
#   Qt's file dialog answered by typing a path. Call xsession_start; $vanexa names the program.
# Source it. Needs Xvfb and xdotool.

# ---- display chores ----

# The processes the display chores started (and any a caller adds), ended by display_stop.
display_pids=()

# display_need TOOL...: a missing tool skips the test (exit 77), or fails it under CI.
display_need() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "missing $tool (bash tools/deps.sh installs it)"
            [ -n "${CI:-}" ] && exit 1
            exit 77
        fi
    done
}

# display_install COMMAND:PACKAGE...: installs the Debian packages of the commands that are
# missing (for the picture tools, which a developer runs by hand).
display_install() {
    local tool missing=() sudo=""
    for tool in "$@"; do
        command -v "${tool%%:*}" >/dev/null || missing+=("${tool##*:}")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

# display_poll SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds; status 1 once
# SECONDS have passed without.
display_poll() {
    local until=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$until" ] || return 1
        sleep 0.05
    done
}

# display_start_xvfb DIR SECONDS SCREEN [XVFB-ARGUMENTS...]: an X server of our own (SCREEN as
# "1024x768x24"), its output in DIR/xvfb.log; exports DISPLAY. Xvfb picks a free number and tells
# it on a descriptor, unless XSESSION_DISPLAY names the one to take (machines shared by several
# test runs). Status 1 when the display is taken or the server was not ready within SECONDS.
display_start_xvfb() {
    local dir=$1 seconds=$2 screen=$3
    shift 3
    if [ -n "${XSESSION_DISPLAY:-}" ]; then
        [ ! -e "/tmp/.X$XSESSION_DISPLAY-lock" ] || { echo "display :$XSESSION_DISPLAY is taken" >&2; return 1; }
        Xvfb ":$XSESSION_DISPLAY" -screen 0 "$screen" -nolisten tcp "$@" >"$dir/xvfb.log" 2>&1 &
        display_pids+=("$!")
        display_xvfb_pid=$!
        # Ready once its socket is there (with -displayfd the number itself says so).
        display_poll "$seconds" test -S "/tmp/.X11-unix/X$XSESSION_DISPLAY" || return 1
        echo "$XSESSION_DISPLAY" >"$dir/display"
    else
        Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
        display_xvfb_pid=$!
        display_pids+=("$display_xvfb_pid")
        display_poll "$seconds" test -s "$dir/display" || return 1
    fi
    export DISPLAY=":$(head -n1 "$dir/display")"
}

# The X server answers requests.
display_answers() { xdotool getdisplaygeometry >/dev/null 2>&1; }

# display_start_openbox LOG: the openbox window manager, waited for (10 s at most) until it owns
# the screen, that is has set its check window on the root.
display_start_openbox() {
    openbox --sm-disable >"$1" 2>&1 &
    display_pids+=("$!")
    display_poll 10 display_wm_ready || true
}
display_wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# display_start_xcompmgr LOG CHECK...: the xcompmgr compositor. The compositor is the test's
# environment, not the program: one that died on a loaded machine before CHECK saw it take the
# compositor selection (20 s) is started once more, and its own words are shown. Status 1 after
# two tries.
display_start_xcompmgr() {
    local log=$1 attempt
    shift
    for attempt in 1 2; do
        xcompmgr 2>"$log" &
        display_pids+=("$!")
        display_poll 20 "$@" && return 0
        echo "xcompmgr (attempt $attempt) did not take the selection; running: $(kill -0 "${display_pids[-1]}" \
            2>/dev/null && echo yes || echo no); its output: $(cat "$log")"
        kill "${display_pids[-1]}" 2>/dev/null || true
    done
    return 1
}

# display_start_weston LOG SOCKET CONFIG SHOWN...: Weston nested in the X server (its X11 backend,
# 1024 x 768, pixman), serving SOCKET in XDG_RUNTIME_DIR; SHOWN succeeds once it has drawn its
# desktop. Weston's X11 backend now and then fails to start, or starts without ever drawing its
# desktop, on a busy machine: that one is ended and started again. Status 1 when none of three
# starts showed the desktop.
display_start_weston() {
    local log=$1 socket=$2 config=$3 attempt
    shift 3
    for attempt in 1 2 3; do
        weston --backend=x11-backend.so --use-pixman --width=1024 --height=768 --socket="$socket" \
            --config="$config" >"$log" 2>&1 &
        display_weston_pid=$!
        display_pids+=("$display_weston_pid")
        display_poll 30 display_weston_settled "$@" || true
        "$@" && return 0
        echo "weston did not start (attempt $attempt): $(grep -m1 fatal "$log")"
        kill "$display_weston_pid" 2>/dev/null || true
        wait "$display_weston_pid" || true
        rm -f "$XDG_RUNTIME_DIR/$socket" "$XDG_RUNTIME_DIR/$socket.lock"
    done
    return 1
}
# Weston has shown its desktop (SHOWN...), or has ended.
display_weston_settled() { "$@" || ! kill -0 "$display_weston_pid" 2>/dev/null; }

# picture WINDOW|root OUT: what the X server holds of the window, or of the whole screen, as PNG
# file OUT (PPM when OUT ends in .ppm).
picture() {
    if [ "$1" = root ]; then xwd -root -silent; else xwd -id "$1" -silent; fi | xwdtopnm 2>/dev/null |
        if [[ "$2" == *.ppm ]]; then cat >"$2"; else pnmtopng >"$2"; fi
}

# display_stop: ends every process in display_pids, the newest first, and waits for the children.
display_stop() {
    local i
    for ((i = ${#display_pids[@]} - 1; i >= 0; i--)); do
        kill "${display_pids[i]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
}

# ---- a session of the program ----

xsession_start() {
    for tool in Xvfb xdotool; do
        command -v "$tool" >/dev/null || { echo "$tool is missing (tools/deps.sh installs it)" >&2; exit 1; }
    done
    work=$(mktemp -d "${TMPDIR:-/tmp}/vanexa-soak.XXXXXX")
    pid=""
    cleanup() {
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
        display_stop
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

    # A display of our own. -noreset: when the program ends, the server would otherwise reset and
    # refuse the next start for a while.
    display_start_xvfb "$work" 10 1280x1024x24 -noreset ||
        { echo "vanexa session: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    # A loaded machine may take a while; a server that never answers is said, not used.
    display_poll 30 display_answers ||
        { echo "vanexa session: Xvfb $DISPLAY did not answer within 30 s" >&2; cat "$work/xvfb.log" >&2; exit 1; }
    # A display that another server already holds is not ours to use.
    kill -0 "$display_xvfb_pid" 2>/dev/null ||
        { echo "vanexa session: Xvfb $DISPLAY did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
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

