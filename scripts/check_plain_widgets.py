#!/usr/bin/env python3
"""Fails when a form or a source of the program uses a plain QDateEdit.

Every date field is a platform::DateEdit: a plain QDateEdit (or its base,
QDateTimeEdit) edits a date typed over its whole text section by section, so
"15 Apr 2026" over "13 Feb 2026" keeps a day or a month of the old date.

Outside platform/DateEdit.* (and the tests) the class names may appear only
where they make no date field: a scope ("&QDateEdit::dateChanged" of a
DateEdit, "QDateTimeEdit::DaySection"), an #include, and the base a .ui file
promotes to platform::DateEdit ("<extends>QDateEdit</extends>"). Any other
mention -- built, held, a template argument, a cast, a using alias, a widget
of a .ui file -- is reported.

Usage: check_date_edits.py [tree]   (the repository by default)"""
import pathlib
import re
import subprocess
import sys

OWN = {"platform/DateEdit.h", "platform/DateEdit.cpp"}
SKIP_DIRS = {"tests", "build", "third_party"}
SOURCES = ["*.cpp", "*.h", "*.hpp", "*.cc"]

NAME = re.compile(r"\bQ(?:Date|DateTime)Edit\b")
# The mentions that make no date field.
SOURCE_ALLOWED = re.compile(r"\bQ(?:Date|DateTime)Edit\s*::|^\s*#\s*include\s*<(?:QtWidgets/)?Q(?:Date|DateTime)Edit>")
UI_ALLOWED = re.compile(r"<extends>\s*Q(?:Date|DateTime)Edit\s*</extends>")
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.S)
LINE_COMMENT = re.compile(r"//.*$")


def tracked(root, patterns):
    out = subprocess.run(["git", "ls-files", *patterns], cwd=root, capture_output=True, text=True).stdout.split()
    if out:
        return out
    return sorted(str(p.relative_to(root)) for pattern in patterns for p in root.rglob(pattern))


def program_file(name):
    parts = pathlib.PurePosixPath(name).parts
    return not (set(parts[:-1]) & SKIP_DIRS) and name not in OWN


def without_block_comments(text):
    # Lines are kept, so that a report names the right one.
    return BLOCK_COMMENT.sub(lambda m: "\n" * m.group().count("\n"), text)


def check(root):
    bad = []
    for name in tracked(root, ["*.ui"]):
        if not program_file(name):
            continue
        text = without_block_comments((root / name).read_text(encoding="utf-8"))
        for number, line in enumerate(text.splitlines(), 1):
            if NAME.search(UI_ALLOWED.sub("", line)):
                bad.append(f"{name}:{number}: QDateEdit or QDateTimeEdit widget (use platform::DateEdit)")
    for name in tracked(root, SOURCES):
        if not program_file(name):
            continue
        text = without_block_comments((root / name).read_text(encoding="utf-8"))
        for number, line in enumerate(text.splitlines(), 1):
            if NAME.search(SOURCE_ALLOWED.sub("", LINE_COMMENT.sub("", line))):
                bad.append(f"{name}:{number}: plain QDateEdit or QDateTimeEdit (use platform::DateEdit)")
    return bad


def main():
    root = pathlib.Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    bad = check(root)
    if bad:
        print("Plain QDateEdit date fields:")
        print("\n".join(bad))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
