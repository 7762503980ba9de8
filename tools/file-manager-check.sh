#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real check of the "Vanexa it" entry in one file manager from Debian:
#   bash tools/file-manager-check.sh MANAGER [BUILD_DIR]
# MANAGER is nautilus, dolphin, thunar, nemo, caja or pcmanfm. The script installs it (apt), then,
# in a private HOME under Xvfb: registers the entry with a stand-in vanexa that records what it
# receives, opens a prepared folder, selects everything with Ctrl+A, opens the context menu of the
# selection (a right-click on a file where the accessibility tree tells where it is, else
# Shift+F10), finds the entry through the accessibility tree and clicks it with xdotool. Cases: one
# file, many files, hostile names, then unregister (the entry must be gone), and for Nemo an entry
# whose extension was removed (it must be hidden). Prints one line per
# case and exits non-zero when any fails.
#   bash tools/file-manager-check.sh --module MANAGER [BUILD_DIR]
# checks the file manager's own module instead (nautilus, caja, nemo or thunar): it copies the built
# module into the file manager's extension folder for the run (system-wide: the folder is the file
# manager's; it is removed again at the end) and uses the real vanexa of the build, in a private
# HOME with the confirmation off and the Fast level. Cases: 3 000 files with 120-character names
# in a folder beside 20 decoys, select all, "Vanexa it": every selected file must be gone and every
# decoy byte-identical; the hostile names likewise; and "Disable" (rcm.cfg as the settings window
# writes it) must hide the entry from the running file manager, "Enable" bring it back. Each line
# gives the time the case took. VANEXA_FM_CHECK_FILES changes the 3 000; VANEXA_FM_CHECK_PROGRAM
# names another vanexa (an installed one).
# A window manager (openbox) runs on the Xvfb: without one GTK 4's popover menus close at the first
# click or key and Dolphin's view does not take the keyboard. Where the accessibility tree gives no
# usable place (GNOME Files 43, Dolphin 22.12) the menu is worked by keys; see the cases below.
set -u
module_mode=
if [ "${1:-}" = --module ]; then
    module_mode=1
    shift
fi
manager=${1:?usage: file-manager-check.sh [--module] nautilus|dolphin|thunar|nemo|caja|pcmanfm [BUILD_DIR]}
build=$(realpath "${2:-build}")
extension=$build/src/vanexa-shell-extension
[ -x "$extension" ] || { echo "no $extension: build first" >&2; exit 2; }

menu_by_keys= menu_key=shift+F10 menu_keys= entry_in_popover= entry_keys=
case $manager in
nautilus) # A right-click showed no popover. GTK 4 gives AT-SPI places that are not the screen's, so
    # the menu is walked by keys ("s": the Scripts mnemonic) and the entry clicked in the popover.
    package=nautilus start=(nautilus --new-window) submenu= menu_by_keys=1 menu_keys=s entry_in_popover=1 ;;
caja) package=caja start=(caja --no-desktop --browser) submenu=Scripts ;;
nemo) package=nemo start=(nemo --no-desktop) submenu= ;;
thunar) package=thunar start=(thunar) submenu= ;;
pcmanfm) # File-manager actions come from a libfm module; GTK 2 reaches AT-SPI only through atk-bridge.
    package="pcmanfm libfm-modules libatk-adaptor libgail-common" start=(env GTK_MODULES=gail:atk-bridge pcmanfm) submenu= ;;
dolphin) # Qt's AT-SPI places of the files miss them and the entry is not in its tree: the menu key
    # opens the selection's menu and "v", the mnemonic Qt gives "Vanexa it" there, picks the entry.
    package=dolphin start=(dolphin --new-window) submenu= menu_by_keys=1 menu_key=Menu entry_keys=v ;;
*) echo "unknown file manager: $manager" >&2; exit 2 ;;
esac

needed=()
shots=()
[ -n "${VANEXA_FM_CHECK_SHOTS:-}" ] && shots=(x11-apps netpbm)
for p in $package openbox x11-utils xvfb xdotool dbus-x11 at-spi2-core python3-gi gir1.2-atspi-2.0 "${shots[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || needed+=("$p")
done
if [ ${#needed[@]} -gt 0 ]; then
    apt-get -o DPkg::Lock::Timeout=900 update -q >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -q --no-install-recommends \
        "${needed[@]}" >/dev/null || { echo "cannot install ${needed[*]}" >&2; exit 2; }
fi

# Inside one D-Bus session (file managers and the accessibility bus need one).
if [ -z "${VANEXA_FM_CHECK_INNER:-}" ]; then
    export VANEXA_FM_CHECK_INNER=1
    exec dbus-run-session -- bash "$0" ${module_mode:+--module} "$manager" "$build"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vanexa-fm-$manager.XXXXXX")
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run XDG_CONFIG_DIRS=/etc/xdg
export NO_AT_BRIDGE=0 GTK_A11Y=atspi QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
export GSETTINGS_BACKEND=memory LANG=C.UTF-8 LC_ALL=C.UTF-8
# GTK 4 (GNOME Files) draws nothing new under Xvfb with its GL renderer: the view stays at "Loading...".
export GSK_RENDERER=cairo
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$work/records" "$work/bin"
chmod 700 "$XDG_RUNTIME_DIR"

# The stand-in vanexa: one record per start, its arguments NUL-terminated.
cat >"$work/bin/vanexa" <<EOF
#!/bin/sh
for a in "\$@"; do printf '%s\\0' "\$a"; done >"$work/records/\$\$.rec"
EOF
chmod 755 "$work/bin/vanexa"

# Xvfb picks a free display itself: other X servers may run on this machine.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -1 "$work/display")
fm= wm=
installed_module= created_dirs=()
cleanup() {
    [ -n "$fm" ] && kill "$fm" 2>/dev/null
    kill "$wm" "$xvfb" 2>/dev/null
    [ -n "$installed_module" ] && rm -f "$installed_module"
    [ ${#created_dirs[@]} -gt 0 ] && rmdir "${created_dirs[@]}"
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 300); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
# A window manager: without one GTK 4's popover menus close on the first click or key, and focus
# does not follow the activated window.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &

cat >"$work/find.py" <<'EOF'
# find.py NAME SECONDS [item|act]: the centre of a showing menu entry called NAME (with "item": of
# a showing file-view entry of that name; with "act": the entry activated through its accessible
# action, exit 4 when it has none), or exit 3.
import sys, time, gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi

def shown(node):
    states = node.get_state_set()
    if states.contains(Atspi.StateType.SHOWING):
        return True
    # Qt marks an open menu's entries visible but not always showing: take them where on screen.
    e = node.get_extents(Atspi.CoordType.SCREEN)
    return states.contains(Atspi.StateType.VISIBLE) and e.width > 0 and e.height > 0 and e.x >= 0 and e.y >= 0

def find(node, name, depth=0):
    if node is None or depth > 60:
        return None
    try:
        # Qt puts the accelerator's "&" into the name.
        if node.get_name().replace("&", "") == name and ("menu" in node.get_role_name()) != item and \
                shown(node):
            return node
        count = node.get_child_count()
        # A menu entry is never inside the file view: with thousands of files, walking its cells
        # over D-Bus would take minutes.
        if not item and node.get_role_name() in ("table", "tree table", "list", "list box", "layered pane", "tree"):
            return None
    except Exception:
        return None
    for i in range(count):
        try:
            found = find(node.get_child_at_index(i), name, depth + 1)
        except Exception:
            found = None
        if found:
            return found
    return None

name, deadline = sys.argv[1], time.time() + float(sys.argv[2])
item = sys.argv[3:] == ["item"]
act = sys.argv[3:] == ["act"] # activate the entry through its accessible action instead
while time.time() < deadline:
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        node = find(desktop.get_child_at_index(i), name)
        if node:
            if act:
                action = node.get_action_iface()
                sys.exit(0 if action is not None and action.do_action(0) else 4)
            e = node.get_extents(Atspi.CoordType.SCREEN)
            print(e.x + e.width // 2, e.y + e.height // 2)
            sys.exit(0)
    time.sleep(0.3)
sys.exit(3)
EOF

# VANEXA_FM_CHECK_SHOTS=FOLDER keeps a screenshot of each opened menu there.
shot() {
    [ -n "${VANEXA_FM_CHECK_SHOTS:-}" ] || return 0
    mkdir -p "$VANEXA_FM_CHECK_SHOTS"
    xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$VANEXA_FM_CHECK_SHOTS/$manager-$1.png"
}

failures=0
report() { # CASE RESULT DETAIL
    printf '%-9s %-14s %s %s\n' "$manager" "$1" "$2" "${3:-}"
    [ "$2" = ok ] || failures=$((failures + 1))
}

# Opens FOLDER in the file manager, selects everything and opens the selection's context menu:
# a right-click on the entry of ITEM (a name in FOLDER) where the accessibility tree shows where it
# is, else Shift+F10. Sets `how` to the way the menu was opened.
open_menu() {
    local folder=$1 item=$2
    "${start[@]}" "$folder" >"$work/fm.log" 2>&1 &
    fm=$!
    window=
    for _ in $(seq 300); do
        window=$(xdotool search --onlyvisible --pid "$fm" 2>/dev/null | tail -1)
        [ -z "$window" ] && window=$(xdotool search --onlyvisible --name "$(basename "$folder")" 2>/dev/null | tail -1)
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || return 1
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    sleep $((2 + ${load_wait:-0})) # let the folder load
    # Into the file view, away from the location bar, then select all.
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + WIDTH * 2 / 3)) $((Y + HEIGHT * 2 / 3)) click 1
    sleep 0.5
    xdotool key --clearmodifiers ctrl+a
    sleep 0.5
    local at
    if [ -z "$menu_by_keys" ] && at=$(timeout 30 /usr/bin/python3 "$work/find.py" "$item" 5 item); then
        xdotool mousemove $at click 3
        how=right-click
    else
        xdotool key --clearmodifiers $menu_key
        how=$menu_key
    fi
    sleep 1
    [ -n "$menu_by_keys" ] && sleep 1 # keys pressed before the menu is up go to the view
    [ -n "$menu_keys" ] && xdotool key $menu_keys && sleep 2
    shot "$(basename "$folder")-menu"
    if [ -n "$submenu" ]; then
        at=$(timeout 30 /usr/bin/python3 "$work/find.py" "$submenu" 5) || return 0
        xdotool mousemove $at click 1
        sleep 1
        shot "$(basename "$folder")-submenu"
    fi
}

close_fm() {
    xdotool key Escape 2>/dev/null
    kill "$fm" 2>/dev/null
    wait "$fm" 2>/dev/null
    fm=
    case $manager in
    thunar | nautilus | nemo | caja) timeout 10 "$manager" -q >/dev/null 2>&1 ;;
    esac
    sleep 1
}

# The module cases (--module); exits with the result.
module_check() {
    local pc dir module
    case $manager in
    nautilus) pc=libnautilus-extension-4 dir=extensiondir ;;
    caja) pc=libcaja-extension dir=extensiondir ;;
    nemo) pc=libnemo-extension dir=extensiondir ;;
    thunar) pc=thunarx-3 dir=extensionsdir ;;
    *) echo "$manager has no module" >&2; exit 2 ;;
    esac
    module=$build/src/modules/vanexa-$manager.so
    [ -f "$module" ] || { echo "no $module: build with the development package of $manager" >&2; exit 2; }
    dir=$(pkg-config --variable=$dir $pc)
    [ -n "$dir" ] || { echo "no extension folder for $manager" >&2; exit 2; }
    # A file manager without any extension installed has no such folder yet: the folders made
    # for it are removed again, the deepest first.
    local up=$dir
    while [ ! -e "$up" ]; do
        created_dirs+=("$up")
        up=$(dirname "$up")
    done
    mkdir -p "$dir"
    if [ -e "$dir/vanexa-$manager.so" ]; then
        echo "$dir/vanexa-$manager.so is installed already (the package?): remove it first" >&2
        exit 2
    fi
    installed_module=$dir/vanexa-$manager.so
    cp "$module" "$installed_module"
    # The module's entry sits in the selection's own menu: no Scripts submenu, no keys to reach it.
    submenu= menu_keys= entry_in_popover=

    # The real program, through a wrapper that logs each start (its pid and its number of words).
    local program=${VANEXA_FM_CHECK_PROGRAM:-$build/src/vanexa}
    [ -x "$program" ] || { echo "no $program: build first" >&2; exit 2; }
    printf '#!/bin/sh\necho "$$ $#" >>"%s"\nexec "%s" "$@"\n' "$work/starts" "$program" >"$work/bin/vanexa"
    export VANEXA_MENU_PROGRAM=$work/bin/vanexa VANEXA_STORAGE_WARNINGS=off
    local data=$XDG_DATA_HOME/vanexa config=$XDG_CONFIG_HOME/vanexa
    mkdir -p "$data" "$config"
    printf '1\r\n0' >"$data/rcm.cfg" # on, Fast
    printf '%s' "$data" >"$config/VanexaTracker"
    printf '[General]\nconfirmBeforeShredding=false\n' >"$config/vanexa.conf"

    local count=${VANEXA_FM_CHECK_FILES:-3000}
    mkdir -p "$work/big/sel" "$work/hostile/sel" "$work/one"
    python3 - "$work/big/sel" "$count" <<'PY'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
for i in range(count):
    name = ("%05d " % i) + "é-vnxa %F 'q' " + "x" * 200
    name = name.encode()[:120].decode("utf-8", "ignore")
    name = name + "y" * (120 - len(name))
    with open(os.path.join(folder, name), "wb") as f:
        f.write(os.urandom(64))
PY
    for n in '50%off.txt' 'a%%b.txt' 'report%20final.pdf' '%F' $'new\nline.txt' $'cr\rname' 'q"uote.txt' \
        "it's.txt" '$HOME.txt' '`id`.txt' '-rf' '-vnxa' 'a b  c.txt' $'caf\xe9 \xff.txt' ' lead' '*'; do
        head -c 64 /dev/urandom >"$work/hostile/sel/$n"
    done
    echo data >"$work/one/report.txt"
    local d
    for d in big hostile; do
        for i in $(seq 20); do head -c 4096 /dev/urandom >"$work/$d/decoy $i.bin"; done
        (cd "$work/$d" && sha256sum decoy*) >"$work/$d.sums"
    done

    local c
    for c in big hostile; do
        local t0=$SECONDS how=
        : >"$work/starts"
        # Select all only once thousands of files have loaded: earlier, a part is selected.
        load_wait=$([ $c = big ] && echo $((count / 150)) || echo 0)
        if ! open_menu "$work/$c/sel" "$(ls "$work/$c/sel" | head -1)"; then
            report "$c" FAIL "no window"
            close_fm
            continue
        fi
        if ! timeout 60 /usr/bin/python3 "$work/find.py" "Vanexa it" 20 act; then
            report "$c" FAIL "entry not shown (menu by $how)"
            close_fm
            continue
        fi
        local clicked=$SECONDS left
        # Until vanexa has started and every start of it has ended (at most 30 min).
        for _ in $(seq 60); do [ -s "$work/starts" ] && break; sleep 0.5; done
        for _ in $(seq 3600); do
            pgrep -f "$program" >/dev/null || break
            sleep 0.5
        done
        left=$(find "$work/$c/sel" -mindepth 1 -printf x | wc -c) # names may hold a newline
        local selected=$([ $c = big ] && echo "$count" || echo 16)
        if [ "$left" -ne 0 ]; then
            report "$c" FAIL "$left of $selected files left ($(wc -l <"$work/starts") starts of vanexa)"
        elif ! (cd "$work/$c" && sha256sum --quiet -c "$work/$c.sums"); then
            report "$c" FAIL "a decoy changed"
        else
            report "$c" ok "$selected files gone, 20 decoys intact, $(wc -l <"$work/starts") start(s) of vanexa\
 (menu by $how); $((SECONDS - clicked)) s from the click, $((SECONDS - t0)) s in all"
        fi
        close_fm
    done

    # Disable and Enable as the settings window writes them, the file manager left running.
    local t0=$SECONDS how= pid shown
    if open_menu "$work/one" report.txt; then
        pid=$(xdotool getwindowpid "$window" 2>/dev/null)
        shown=$(timeout 30 /usr/bin/python3 "$work/find.py" "Vanexa it" 8 >/dev/null && echo on || echo off)
        xdotool key Escape
        printf '0\r\n0' >"$data/rcm.cfg"
        reopen_menu
        local off=$(timeout 30 /usr/bin/python3 "$work/find.py" "Vanexa it" 4 >/dev/null && echo on || echo off)
        xdotool key Escape
        printf '1\r\n0' >"$data/rcm.cfg"
        reopen_menu
        local on=$(timeout 30 /usr/bin/python3 "$work/find.py" "Vanexa it" 8 >/dev/null && echo on || echo off)
        local same=$([ -n "$pid" ] && [ "$(xdotool getwindowpid "$window" 2>/dev/null)" = "$pid" ] && echo yes || echo no)
        if [ "$shown/$off/$on/$same" = on/off/on/yes ]; then
            report disable ok "entry shown, hidden after Disable, shown after Enable; same process $pid;\
 $((SECONDS - t0)) s"
        else
            report disable FAIL "entry at first/after Disable/after Enable: $shown/$off/$on; same process: $same"
        fi
    else
        report disable FAIL "no window"
    fi
    close_fm
    exit $((failures > 0))
}

# Opens the context menu of the selection again in the window open_menu found.
reopen_menu() {
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    xdotool mousemove $((X + WIDTH * 2 / 3)) $((Y + HEIGHT * 2 / 3)) click 1
    sleep 0.5
    xdotool key --clearmodifiers ctrl+a
    sleep 0.5
    local at
    if [ -z "$menu_by_keys" ] && at=$(timeout 30 /usr/bin/python3 "$work/find.py" report.txt 5 item); then
        xdotool mousemove $at click 3
    else
        xdotool key --clearmodifiers $menu_key
    fi
    sleep 2
}

# Runs one case: FOLDER holds exactly the files to select, ITEM is one of them. Prints
# "ok|FAIL DETAIL".
run_case() {
    local folder=$1 how=
    rm -f "$work/records/"*
    if ! open_menu "$folder" "$2"; then
        echo "FAIL no window"
        close_fm
        return
    fi
    local at
    if [ -n "$entry_in_popover" ]; then
        # The open popover is the file manager's other visible window; with one script "Vanexa it"
        # is the first row under the submenu's header.
        local popover= last= now=
        for _ in $(seq 20); do # until the submenu has slid in: the same size twice
            popover=$(xdotool search --onlyvisible --pid "$fm" 2>/dev/null | grep -vx "$window" | head -1)
            now=$([ -n "$popover" ] && xdotool getwindowgeometry "$popover" 2>/dev/null | tr -d '\n')
            [ -n "$now" ] && [ "$now" = "$last" ] && break
            last=$now
            sleep 0.5
        done
        if [ -z "$popover" ]; then
            echo "FAIL menu not shown (menu by $how)"
            close_fm
            return
        fi
        eval "$(xdotool getwindowgeometry --shell "$popover")"
        xdotool mousemove $((X + WIDTH / 2)) $((Y + 75))
        sleep 0.5
        xdotool click 1
    elif [ -n "$entry_keys" ]; then
        xdotool key $entry_keys
    elif ! at=$(timeout 30 /usr/bin/python3 "$work/find.py" "Vanexa it" 8); then
        echo "FAIL entry not shown (menu by $how)"
        close_fm
        return
    else
        xdotool mousemove $at click 1
    fi
    for _ in $(seq 50); do compgen -G "$work/records/*.rec" >/dev/null && break; sleep 0.2; done
    sleep 1
    /usr/bin/python3 - "$folder" "$work/records" "$how" <<'EOF'
import os, sys
folder, records = sys.argv[1].encode(), sys.argv[2]
files = sorted(os.listdir(records))
if len(files) != 1:
    print("FAIL", "%d starts of the program" % len(files)); sys.exit()
args = open(os.path.join(records, files[0]), "rb").read().split(b"\0")[:-1]
want = sorted(os.path.join(folder, n) for n in os.listdir(folder))
pairs = [args[i:i + 2] for i in range(0, len(args), 2)]
got = sorted(p[1] for p in pairs if len(p) == 2 and p[0] == b"-vnxa")
if len(pairs) * 2 != len(args) or len(got) != len(pairs) or got != want:
    print("FAIL", "not received", [w for w in want if w not in got], "received instead",
          [a for a in args if a != b"-vnxa" and a not in want])
else:
    print("ok", "%d files (menu by %s)" % (len(want), sys.argv[3]))
EOF
    close_fm
}

[ -n "$module_mode" ] && module_check # does not return

mkdir -p "$work/one" "$work/many" "$work/hostile"
echo data >"$work/one/report.txt"
for n in a.txt "b c.txt" d.pdf; do echo data >"$work/many/$n"; done
for n in '50%off.txt' 'a%%b.txt' 'report%20final.pdf' '%F' $'new\nline.txt' $'cr\rname' 'q"uote.txt' \
    "it's.txt" '$HOME.txt' '`id`.txt' '-rf' '-vnxa' 'a b  c.txt' $'caf\xe9 \xff.txt'; do
    echo data >"$work/hostile/$n"
done

"$extension" --program="$work/bin/vanexa" register || report register FAIL "register failed"
for c in one:report.txt many:d.pdf "hostile:it's.txt"; do
    while read -r status detail; do
        report "${c%%:*}" "$status" "$detail"
    done < <(run_case "$work/${c%%:*}" "${c#*:}" 2>/dev/null)
done

# Unregister: the entry is gone from a freshly started file manager.
"$extension" unregister || report unregister FAIL "unregister failed"
rm -f "$work/records/"*
how=
if [ -n "$entry_keys" ] && open_menu "$work/one" report.txt; then
    # No tree to look in: the entry's keys must start nothing now.
    xdotool key $entry_keys
    sleep 3
    if compgen -G "$work/records/*.rec" >/dev/null; then
        report unregister FAIL "the entry still starts the program"
    else
        report unregister ok "entry gone (its keys start nothing)"
    fi
elif [ -z "$entry_keys" ] && open_menu "$work/one" report.txt; then
    timeout 30 /usr/bin/python3 "$work/find.py" "Vanexa it" 4 >/dev/null
    case $? in
    3) report unregister ok "entry gone" ;;
    0) report unregister FAIL "entry still shown" ;;
    *) report unregister FAIL "accessibility tree unreadable" ;;
    esac
else
    report unregister FAIL "no window"
fi
close_fm

# Nemo hides an entry whose program is gone (GNOME Files and Caja tell the user when it is used):
# registered from a copy of the extension that is then removed, the entry is not shown. PCManFM
# cannot: with TryExec its entry stayed hidden even while the extension was there.
case $manager in
nemo)
    mkdir -p "$work/removed"
    cp "$extension" "$work/removed/vanexa-shell-extension"
    "$work/removed/vanexa-shell-extension" --program="$work/bin/vanexa" register ||
        report removed FAIL "register failed"
    rm "$work/removed/vanexa-shell-extension"
    if open_menu "$work/one" report.txt; then
        timeout 30 /usr/bin/python3 "$work/find.py" "Vanexa it" 4 >/dev/null
        case $? in
        3) report removed ok "entry of a removed extension hidden" ;;
        0) report removed FAIL "entry of a removed extension still shown" ;;
        *) report removed FAIL "accessibility tree unreadable" ;;
        esac
    else
        report removed FAIL "no window"
    fi
    close_fm
    "$extension" unregister >/dev/null
    ;;
esac
exit $((failures > 0))
