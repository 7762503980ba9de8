#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the include graph between the folders of src/ and res/ and checks its layering.

Fails (exit 1) on a cycle between folders or a Qt include in the Qt-free core, and, with --posix,
on a POSIX header outside src/platform. --stats adds the figures a structural review looks at:
who includes the main window's header, the largest files and functions.
"""
import argparse
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
# Folders whose code may use Qt; everything else under src/ is the Qt-free core.
GUI_FOLDERS = re.compile(r"^(src/framework|src/skin|src/ui|src/[^/]+/ui|res)(/|$)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^Q[A-Za-z]|^Qt[A-Za-z]*/")
# Headers that belong to the operating system rather than the C or C++ standard library.
POSIX_HEADER = re.compile(r"^(unistd|fcntl|dirent|poll|pwd|grp|signal|spawn|termios|dlfcn)\.h$|^(sys|linux|arpa|netinet)/")


def sources():
    for top in ("src", "res"):
        for folder, _, files in os.walk(os.path.join(ROOT, top)):
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    yield os.path.relpath(os.path.join(folder, name), ROOT)


def resolve(including, target, known):
    """The repository path an #include "target" names, or None for a header from elsewhere."""
    for base in (os.path.dirname(including), "src", "res"):
        candidate = os.path.normpath(os.path.join(base, target))
        if candidate in known:
            return candidate
    return None


def cycles(graph):
    """Strongly connected components with more than one folder (Tarjan)."""
    index, low, stack, on_stack, result = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                result.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return result


def functions(path, lines):
    """(length, name) of every function defined at namespace level in LLVM style: a signature
    starting in column 0 and ending in '{', closed by a '}' in column 0."""
    found, start, name = [], None, None
    for number, line in enumerate(lines):
        if start is None:
            if line[:1].isalpha() and line.rstrip().endswith("{") and "(" in line and not re.match(
                r"(namespace|struct|class|enum|union|extern)\b", line
            ):
                start, name = number, line.split("(")[0].split()[-1]
        elif line.startswith("}"):
            found.append((number - start + 1, f"{path}:{start + 1} {name}"))
            start = None
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--posix", action="store_true", help="also fail on a POSIX header outside src/platform")
    parser.add_argument("--stats", action="store_true", help="print size and coupling figures")
    args = parser.parse_args()

    files = list(sources())
    known = set(files)
    graph, evidence, qt_in_core, posix_outside, main_dlg = {}, {}, [], [], []
    texts = {}
    for path in files:
        with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
            texts[path] = f.read().splitlines()
        folder = os.path.dirname(path)
        graph.setdefault(folder, set())
        for line in texts[path]:
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(2)
            if m.group(1) == "<":
                if QT_HEADER.match(target) and not GUI_FOLDERS.match(folder):
                    qt_in_core.append(f"{path}: <{target}>")
                if POSIX_HEADER.match(target) and not folder.startswith("src/platform"):
                    posix_outside.append(f"{path}: <{target}>")
                continue
            header = resolve(path, target, known)
            if header is None:
                continue
            if os.path.basename(header) == "CMainDlg.h" and path != header:
                main_dlg.append(path)
            to = os.path.dirname(header)
            if to != folder:
                graph[folder].add(to)
                evidence.setdefault((folder, to), []).append(path)

    print("Folder include graph (folder -> folders it includes):")
    for folder in sorted(graph):
        print(f"  {folder} -> {', '.join(sorted(graph[folder])) or '-'}")
    found = cycles(graph)
    print(f"Folder cycles: {len(found)}")
    for component in found:
        print(f"  cycle among: {', '.join(component)}")
        for a in component:
            for b in component:
                if (a, b) in evidence:
                    print(f"    {a} -> {b}: {', '.join(sorted(set(evidence[(a, b)])))}")
    print(f"Qt includes in the Qt-free core: {len(qt_in_core)}")
    for entry in qt_in_core:
        print(f"  {entry}")
    print(f"POSIX headers outside src/platform: {len(posix_outside)}")
    for entry in posix_outside:
        print(f"  {entry}")

    if args.stats:
        print(f"Files including CMainDlg.h: {len(main_dlg)}")
        for path in sorted(main_dlg):
            print(f"  {path}")
        sizes = sorted(((len(texts[p]), p) for p in files), reverse=True)
        print("Largest files (lines):")
        for size, path in sizes[:10]:
            print(f"  {size:5d} {path}")
        bodies = sorted((f for p in files if p.endswith(".cpp") for f in functions(p, texts[p])), reverse=True)
        print("Largest functions (lines):")
        for size, name in bodies[:10]:
            print(f"  {size:5d} {name}")

    failed = bool(found or qt_in_core) or (args.posix and bool(posix_outside))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
