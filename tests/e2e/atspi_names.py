#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Dumps the accessible tree of one shown window of a running program, as a screen reader sees it on
# the AT-SPI bus, and checks it: the window is found by its accessible name (its title), and every
# push button, radio button, check box, text field, list, combo box and progress bar that shows
# has a name of words, not empty and not a lone symbol such as "x" or "?".
#
#   atspi_names.py APP WINDOW-NAME-REGEX    exit 0 when all is named, 1 with the faults listed
#   atspi_names.py --announced NAME TEXT READY-FILE
#       waits (up to 30 s) until the object named NAME announces TEXT as its new description;
#       READY-FILE is created once it listens.
import re
import sys
import time

import pyatspi

CHECKED = {
    pyatspi.ROLE_PUSH_BUTTON: "push button",
    pyatspi.ROLE_TOGGLE_BUTTON: "toggle button",
    pyatspi.ROLE_RADIO_BUTTON: "radio button",
    pyatspi.ROLE_CHECK_BOX: "check box",
    pyatspi.ROLE_TEXT: "text",
    pyatspi.ROLE_ENTRY: "entry",
    pyatspi.ROLE_PASSWORD_TEXT: "password text",
    pyatspi.ROLE_LIST: "list",
    pyatspi.ROLE_LIST_BOX: "list box",
    pyatspi.ROLE_COMBO_BOX: "combo box",
    pyatspi.ROLE_PROGRESS_BAR: "progress bar",
    pyatspi.ROLE_SPIN_BUTTON: "spin button",
}
# Their own items are named by their text; what matters is the control.
NO_DESCENT = {pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_COMBO_BOX}


def words(name):
    """A name a listener understands: at least two letters or digits."""
    return sum(ch.isalnum() for ch in name) >= 2


def states(acc):
    s = acc.getState()
    shown = [n for st, n in ((pyatspi.STATE_SHOWING, "showing"), (pyatspi.STATE_EDITABLE, "editable"),
                             (pyatspi.STATE_READ_ONLY, "read-only"), (pyatspi.STATE_FOCUSABLE, "focusable"),
                             (pyatspi.STATE_ENABLED, "enabled")) if s.contains(st)]
    return ",".join(shown)


def labelled_by(acc):
    try:
        for rel in acc.getRelationSet():
            if rel.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                return [rel.getTarget(i).name for i in range(rel.getNTargets())]
    except Exception:  # noqa: BLE001 - a vanished object has no relations
        pass
    return []


def walk(acc, depth, faults, counts):
    role = acc.getRole()
    name = acc.name or ""
    desc = acc.description or ""
    showing = acc.getState().contains(pyatspi.STATE_SHOWING)
    line = f"{'  ' * depth}{acc.getRoleName()} name={name!r}"
    if desc:
        line += f" description={desc!r}"
    label = labelled_by(acc)
    if label:
        line += f" labelled-by={label!r}"
    line += f" [{states(acc)}]"
    if role in CHECKED and showing:
        if words(name):
            counts["named"] += 1
        else:
            counts["unnamed"] += 1
            faults.append(f"{CHECKED[role]} without a name of words: {name!r} (description {desc!r})")
            line += "   <-- UNNAMED"
    print(line)
    if role in NO_DESCENT:
        return
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            walk(child, depth + 1, faults, counts)


def find_window(app_name, pattern, deadline):
    seen = []
    while True:
        seen = []
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is None or app.name != app_name:
                continue
            for i in range(app.childCount):
                win = app.getChildAtIndex(i)
                if win is None:
                    continue
                shown = win.getState().contains(pyatspi.STATE_SHOWING)
                seen.append(f"{win.getRoleName()} {win.name!r}{'' if shown else ' (hidden)'}")
                if shown and re.search(pattern, win.name or ""):
                    return win, seen
        if time.monotonic() > deadline:
            return None, seen
        time.sleep(0.2)


def announced(name, text, ready_file):
    from gi.repository import GLib

    heard = []

    def on_event(event):
        source = event.source
        print(f"atspi: event {event.type} from {source.getRoleName()} {source.name!r}: {source.description!r}")
        if source.name == name and source.description == text:
            heard.append(event)
            pyatspi.Registry.stop()

    pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-description")
    GLib.timeout_add(30000, lambda: pyatspi.Registry.stop())
    GLib.idle_add(lambda: open(ready_file, "w").close())
    pyatspi.Registry.start()
    if not heard:
        print(f"atspi: FAIL: {name!r} did not announce {text!r}")
        return 1
    print(f"atspi: {name!r} announced {text!r}")
    return 0


def main():
    if sys.argv[1] == "--announced":
        return announced(*sys.argv[2:5])
    app_name, pattern = sys.argv[1], sys.argv[2]
    win, seen = find_window(app_name, pattern, time.monotonic() + 20)
    if win is None:
        print(f"atspi: no shown window of {app_name!r} named like {pattern!r}; windows: {seen}")
        return 1
    faults, counts = [], {"named": 0, "unnamed": 0}
    print(f"== {win.getRoleName()} {win.name!r}")
    walk(win, 1, faults, counts)
    if not words(win.name or ""):
        faults.append(f"window without a title: {win.name!r}")
    print(f"== {win.name!r}: {counts['named']} controls named, {counts['unnamed']} unnamed")
    for fault in faults:
        print(f"atspi: FAIL in {win.name!r}: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
