#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the include graph between the folders of src/ and res/ and checks its layering.

Fails (exit 1) on a cycle between folders or a Qt include in the Qt-free core, and, with --posix,
on a POSIX header outside src/platform. --stats adds the figures a structural review looks at:
who includes the main window's header, the largest files and functions (those over 80 lines
listed), the public data members of the window classes, and the int parameters and members that
carry a level or a flag.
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


def c_sources():
    """The C files, counted with the functions only: the include rules are the C++ code's."""
    for folder, _, files in os.walk(os.path.join(ROOT, "src")):
        for name in sorted(files):
            if name.endswith(".c"):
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


def code_only(text):
    """The text with comments, string and character literals and preprocessor lines blanked out
    (newlines kept, so offsets still give line numbers)."""
    out, i, n = [], 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            # A directive, with its continuation lines.
            j = i
            while j < n and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
            continue
        line_start = c == "\n"
        two = text[i : i + 2]
        if two == "//":
            j = text.find("\n", i)
            j = n if j < 0 else j
        elif two == "/*":
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
        elif c == "R" and text[i + 1 : i + 2] == '"' and not (i and (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(]*)\(', text[i:])
            close = text.find(")" + m.group(1) + '"', i) if m else -1
            j = n if close < 0 else close + len(m.group(1)) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2 : j]))
            i = j
            continue
        elif c in "\"'" and not (c == "'" and i and text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j += 1
            out.append(c + c + " " * max(0, j - i - 2))
            i = j
            continue
        else:
            out.append(c)
            i += 1
            continue
        out.append(re.sub(r"[^\n]", " ", text[i:j]))
        i = j
    return "".join(out)


# Labels and bare macros that may stand before a declaration inside a class.
LEADING_NOISE = re.compile(
    r"^(\s*((public|protected|private)(\s+(slots|Q_SLOTS))?\s*:(?!:)|(signals|Q_SIGNALS)\s*:|Q_[A-Z_]+(?=\s)(?!\s*\()))+"
)
ACCESS_LABEL = re.compile(r"\b(public|protected|private|signals|Q_SIGNALS)(\s+(slots|Q_SLOTS))?\s*$")
CLASS_NAME = re.compile(r"(?:template\s*<.*>\s*)?(?:struct|class|union)\s+(?:\[\[[^\]]*\]\]\s*)?(?:\w+\s+(?=\w))?([\w:]*)")
SCOPE_KEYWORDS = re.compile(r"^(template\s*<.*>\s*)?(namespace|struct|class|union|enum|extern)\b")
NOT_A_NAME = {"if", "for", "while", "switch", "catch", "return", "sizeof", "alignas", "decltype", "noexcept",
              "__attribute__", "static_assert", "requires"}


def strip_noise(head):
    """A declaration without the access labels, bare Qt macros and whole-line macro calls
    (G_DEFINE_TYPE(...)) that stand before it without a ';'."""
    while True:
        head = LEADING_NOISE.sub("", head).strip()
        m = re.match(r"[A-Z][A-Z0-9_]*\s*\(", head)
        if not m:
            return head
        depth, end = 0, None
        for index in range(m.end() - 1, len(head)):
            depth += {"(": 1, ")": -1}.get(head[index], 0)
            if depth == 0:
                end = index + 1
                break
        if end is None or "(" not in head[end:]:
            return head
        head = head[end:]


def top_level(text, opening="(<[{", closing=")>]}"):
    """Yields (index, char) of the characters of `text` outside any bracket pair."""
    depth = 0
    for i, c in enumerate(text):
        if c in opening and not (c == "<" and text[i + 1 : i + 2] == "<"):
            depth += 1
        elif c in closing and depth:
            depth -= 1
        elif not depth:
            yield i, c


def parameter_list(head):
    """(name, index of '(' , index of ')') of the function a declaration head names, or None."""
    # `operator()`, `operator==` and `operator bool` as one word, so their own parentheses or '='
    # are not taken for the parameter list or an initialiser.
    head = re.sub(r"\boperator\s*(\(\s*\)|[^\w\s(]+|\w+)", lambda m: "operator" + re.sub(r"\W", "_", m.group(1)), head)
    depth = 0
    for i, c in enumerate(head):
        if c == "(" and depth == 0:
            m = re.search(r"(~?[A-Za-z_][\w:~]*)\s*$", head[:i])
            if not m or m.group(1).split("::")[-1] in NOT_A_NAME:
                return None
            if "=" in head[:i].replace("operator", ""):
                return None
            level, j = 0, i
            for j in range(i, len(head)):
                level += {"(": 1, ")": -1}.get(head[j], 0)
                if level == 0:
                    break
            return m.group(1), i, j
        if c in "(<[{":
            depth += 1
        elif c in ")>]}" and depth:
            depth -= 1
    return None


class Block:
    """A brace pair: the kind of scope it opens, and what a function block was named."""

    def __init__(self, kind, name="", start=0, head=""):
        self.kind, self.name, self.start, self.head = kind, name, start, head


def scan(path, text):
    """Walks the code of one file. Returns (functions, statements): functions as (length, start line,
    qualified name, head) for every function body defined at namespace or class level, however its
    signature is laid out; statements as (line, class name or '', access, text) for every declaration
    ending in ';' at namespace or class level."""
    code = code_only(text)
    line_of = []
    number = 1
    for c in code:
        line_of.append(number)
        number += c == "\n"
    functions, statements = [], []
    stack = [Block("namespace")]
    access = [None]
    head_start, i, n = 0, 0, len(code)

    def scope_name():
        return "::".join(b.name for b in stack if b.kind == "class" and b.name)

    while i < n:
        c = code[i]
        inside_body = stack[-1].kind not in ("namespace", "class")
        if c == "{":
            if inside_body:
                stack.append(Block("other"))
                access.append(None)
                i += 1
                head_start = i
                continue
            raw = code[head_start:i]
            head = strip_noise(raw)
            offset = head_start + len(raw.rstrip()) - len(head)
            found = parameter_list(head) if not SCOPE_KEYWORDS.match(head) else None
            if found and re.match(r"\s*:(?!:)", head[found[2] + 1 :]) and re.search(r"[\w>]\s*$", head):
                # A member initialiser in braces inside a constructor's initialiser list.
                depth, j = 0, i
                for j in range(i, n):
                    depth += {"{": 1, "}": -1}.get(code[j], 0)
                    if depth == 0:
                        break
                i = j + 1
                continue
            if found:
                name = found[0]
                owner = scope_name()
                if owner and "::" not in name:
                    name = f"{owner}::{name}"
                start = line_of[offset] if offset < n else line_of[i]
                stack.append(Block("function", name, start, head))
            elif SCOPE_KEYWORDS.match(head):
                keyword = SCOPE_KEYWORDS.match(head).group(2)
                if keyword in ("struct", "class", "union"):
                    m = CLASS_NAME.match(head)
                    stack.append(Block("class", m.group(1) if m else "", head=head))
                    access.append("public" if keyword != "class" else "private")
                    i += 1
                    head_start = i
                    continue
                stack.append(Block("namespace" if keyword in ("namespace", "extern") else "other"))
            else:
                stack.append(Block("other"))
            access.append(None)
            i += 1
            head_start = i
            continue
        if c == "}":
            block = stack.pop() if len(stack) > 1 else stack[0]
            access.pop() if len(access) > 1 else None
            if block.kind == "function":
                functions.append((line_of[i] - block.start + 1, block.start, block.name, block.head))
            i += 1
            # A function's or namespace's end starts the next declaration; after a class or an
            # initialiser the declaration goes on to its ';' (`} name;`, `};`).
            if block.kind in ("function", "namespace"):
                head_start = i
            continue
        if c == ";" and not inside_body:
            raw = code[head_start:i]
            text_ = strip_noise(raw)
            if text_:
                where = head_start + len(raw) - len(raw.lstrip())
                statements.append((line_of[min(where, n - 1)], scope_name() if stack[-1].kind == "class" else "",
                                   access[-1], text_, stack[-1].head))
            i += 1
            head_start = i
            continue
        if c == ":" and stack[-1].kind == "class" and code[i + 1 : i + 2] != ":":
            label = ACCESS_LABEL.search(code[head_start:i])
            if label:
                access[-1] = "signals" if label.group(1) in ("signals", "Q_SIGNALS") else label.group(1)
                i += 1
                head_start = i
                continue
        i += 1
    return functions, statements


# Folders of the windows whose data members the review counts, and the bases that make a class a window.
WINDOW_FOLDERS = re.compile(r"^(src/[^/]+/ui|src/ui|src/skin|src/framework)(/|$)")
WINDOW_BASES = {"CDialog", "QWidget", "QDialog"}
# An int that carries a level or a flag rather than a count: a named type would say which.
LEVEL_OR_FLAG = re.compile(r"level|Level|flag|Flag|keep|Keep")
INT_DECLARATION = re.compile(r"^(?:(?:static|inline|constexpr|const|mutable)\s+)*int\s*[&*]?\s*(\w+)")
NOT_DATA = re.compile(r"^(using|typedef|friend|static_assert|enum|class|struct|union|template|Q_[A-Z_]+|static\s+constexpr|static\s+const)\b")


def split_top(text, separator=","):
    parts, last = [], 0
    for index, c in top_level(text):
        if c == separator:
            parts.append(text[last:index])
            last = index + 1
    parts.append(text[last:])
    return [p.strip() for p in parts if p.strip()]


def declared_part(statement):
    """A declaration without its initialiser."""
    for index, c in top_level(statement, "(<[", ")>]"):
        if c in "={":
            return statement[:index].strip()
    return statement


def is_data(statement):
    """Whether a ';'-ended statement inside a class declares data rather than a function, type or macro."""
    statement = re.sub(r"^\[\[[^\]]*\]\]\s*", "", statement)
    if NOT_DATA.match(statement):
        return False
    declared = declared_part(statement)
    return "(" not in "".join(c for _, c in top_level(declared, "<[{", ">]}")) and bool(re.search(r"\w\s*(\[.*\])?$", declared))


def int_levels_and_flags(path, found, statements):
    """'path:line name (where)' for every int parameter or member named as a level or a flag."""
    places = []

    def parameters(line, function, text):
        for parameter in split_top(text):
            m = INT_DECLARATION.match(declared_part(parameter))
            if m and LEVEL_OR_FLAG.search(m.group(1)):
                places.append(f"{path}:{line} {m.group(1)} (parameter of {function})")

    for _, start, name, head in found:
        listed = parameter_list(head)
        if listed:
            parameters(start, name, head[listed[1] + 1 : listed[2]])
    for line, owner, _, text, _ in statements:
        listed = parameter_list(text)
        if listed and not is_data(text):
            function = f"{owner}::{listed[0]}" if owner else listed[0]
            parameters(line, function, text[listed[1] + 1 : listed[2]])
        elif owner and is_data(text):
            m = INT_DECLARATION.match(declared_part(text))
            if m and LEVEL_OR_FLAG.search(m.group(1)):
                places.append(f"{path}:{line} {m.group(1)} (member of {owner})")
    return places


def window_classes(scanned):
    """Classes under the window folders that derive, directly or through each other, from a window base."""
    bases = {}
    for path, (_, statements) in scanned.items():
        if not WINDOW_FOLDERS.match(os.path.dirname(path)):
            continue
        for _, _, _, _, head in statements:
            m = re.match(r"(?:class|struct)\s+(\w+)(?:\s+final)?\s*:([^{]*)", head or "")
            if m:
                bases[m.group(1)] = {b.split()[-1].split("<")[0] for b in m.group(2).split(",") if b.split()}
    windows = set()
    while True:
        more = {c for c, b in bases.items() if c not in windows and b & (WINDOW_BASES | windows)}
        if not more:
            return windows
        windows |= more


def print_list(title, entries, limit=None):
    print(f"{title}: {len(entries)}")
    for entry in entries[:limit]:
        print(f"  {entry}")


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
        for path in c_sources():
            with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
                texts[path] = f.read().splitlines()
        scanned = {p: scan(p, "\n".join(lines)) for p, lines in texts.items()}
        bodies = sorted(
            ((length, f"{p}:{start} {name}") for p, (found, _) in scanned.items() for length, start, name, _ in found),
            key=lambda f: (-f[0], f[1]),
        )
        print(f"Functions: {len(bodies)}")
        print("Largest functions (lines):")
        for size, name in bodies[:10]:
            print(f"  {size:5d} {name}")
        print_list("Functions over 80 lines", [f"{size:5d} {name}" for size, name in bodies if size > 80])
        windows = window_classes(scanned)
        members = [
            f"{p}:{line} {owner}: {declared_part(text)}"
            for p, (_, statements) in sorted(scanned.items())
            for line, owner, access, text, _ in statements
            if owner in windows and access == "public" and is_data(text)
        ]
        print_list(f"Public data members of window classes ({len(windows)} classes)", members)
        ints = [e for p, (found, statements) in sorted(scanned.items()) for e in int_levels_and_flags(p, found, statements)]
        print_list("int parameters and members holding a level or a flag", ints)

    failed = bool(found or qt_in_core) or (args.posix and bool(posix_outside))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
