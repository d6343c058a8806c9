#!/usr/bin/env python3
"""Fails when a form or a source of the program uses a plain QDateEdit.

Every date field is a platform::DateEdit: a plain QDateEdit edits a date typed
over its whole text section by section, so "15 Apr 2026" over "13 Feb 2026"
keeps a day or a month of the old date. The check looks at .ui files for a
QDateEdit widget and at the program's sources (tests aside) for one built or
held as a member."""
import pathlib
import re
import subprocess
import sys

root = pathlib.Path(__file__).resolve().parent.parent
OWN = {"platform/DateEdit.h", "platform/DateEdit.cpp"}
SKIP_DIRS = {"tests", "build", "third_party"}

UI_WIDGET = re.compile(r'<widget\s+class="QDateEdit"')
# Built: "new QDateEdit", "QDateEdit picker(", "QDateEdit{". Held: a member or
# a variable declared with the type, a pointer or a reference to it.
SOURCE_USE = re.compile(r"\bnew\s+QDateEdit\b|\bQDateEdit\s*[*&]?\s*(const\s+)?\w+\s*(;|=|\(|\{|,)")
COMMENT = re.compile(r"//.*$")


def tracked(patterns):
    out = subprocess.run(["git", "ls-files", *patterns], cwd=root, capture_output=True, text=True).stdout.split()
    if out:
        return out
    return [str(p.relative_to(root)) for pattern in patterns for p in root.rglob(pattern)]


def program_file(name):
    parts = pathlib.PurePosixPath(name).parts
    return not (set(parts[:-1]) & SKIP_DIRS) and name not in OWN


bad = []
for name in tracked(["*.ui"]):
    if not program_file(name):
        continue
    for number, line in enumerate((root / name).read_text(encoding="utf-8").splitlines(), 1):
        if UI_WIDGET.search(line):
            bad.append(f"{name}:{number}: QDateEdit widget (use platform::DateEdit)")
for name in tracked(["*.cpp", "*.h"]):
    if not program_file(name):
        continue
    for number, line in enumerate((root / name).read_text(encoding="utf-8").splitlines(), 1):
        if SOURCE_USE.search(COMMENT.sub("", line)):
            bad.append(f"{name}:{number}: plain QDateEdit (use platform::DateEdit)")
if bad:
    print("Plain QDateEdit date fields:")
    print("\n".join(bad))
    sys.exit(1)
