#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# The shipped translations are complete: every message of every .ts file is finished and not
# empty, keeps the placeholders (%1, %2, ...) and the mnemonic '&' of its English source, and the
# .ts files hold every text of the sources (lupdate, run on copies, adds nothing unfinished).
#
#   check_translations.py SOURCE-TREE
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def text_of(element):
    # lupdate writes a carriage return as <byte value="xd"/>; ElementTree would cut the text there.
    return "".join(element.itertext()) if element is not None else ""


def raw_messages(path):
    with open(path, encoding="utf-8") as f:
        content = f.read().replace('<byte value="xd"/>', "\r")
    root = ET.fromstring(content)
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message


def placeholders(text):
    return sorted(set(re.findall(r"%L?(\d+)", text)))


def mnemonics(text):
    return len(re.findall(r"&(?!&)[^&]", text.replace("&&", "")))


def problems(path):
    found = []
    count = 0
    for context, message in raw_messages(path):
        count += 1
        source = text_of(message.find("source"))
        translation = message.find("translation")
        where = f"{os.path.basename(path)}: {context}: {source!r}"
        kind = translation.get("type") if translation is not None else "missing"
        if kind:
            found.append(f"{where}: translation is {kind}")
            continue
        forms = [text_of(f) for f in translation.iter("numerusform")] or [text_of(translation)]
        for form in forms:
            if not form.strip():
                found.append(f"{where}: empty translation")
            elif placeholders(form) != placeholders(source):
                found.append(f"{where}: placeholders {placeholders(form)} instead of {placeholders(source)}")
            elif mnemonics(form) != mnemonics(source):
                found.append(f"{where}: {mnemonics(form)} mnemonic letters instead of {mnemonics(source)}")
    if count == 0:
        found.append(f"{os.path.basename(path)}: no messages")
    return found


def main():
    top = sys.argv[1]
    shipped = sorted(glob.glob(os.path.join(top, "translations", "vanexa_*.ts")))
    if len(shipped) < 2:
        print("fewer than two translations shipped", file=sys.stderr)
        return 1
    found = []
    for path in shipped:
        found += problems(path)
    # The sources may hold texts the .ts files lack: lupdate on copies shows them as unfinished.
    with tempfile.TemporaryDirectory() as work:
        for path in shipped:
            shutil.copy(path, work)
        subprocess.run(["bash", os.path.join(top, "tools", "update-translations.sh"), work], check=True)
        for path in sorted(glob.glob(os.path.join(work, "vanexa_*.ts"))):
            found += [f"not in step with the sources: {p}" for p in problems(path)]
    for p in found:
        print(p, file=sys.stderr)
    print(f"{len(shipped)} translations checked, {len(found)} problems")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
