#!/usr/bin/env python3
"""Fails when a form or a source of the program uses a plain Qt widget where
the program has a class of its own for it.

- Every date field is a platform::DateEdit: a plain QDateEdit (or its base,
  QDateTimeEdit) edits a date typed over its whole text section by section, so
  "15 Apr 2026" over "13 Feb 2026" keeps a day or a month of the old date.
- Every text-document field is a platform::TextEdit: Qt 6.4's QTextEdit and
  QPlainTextEdit crash on a paste from a clipboard that holds no text (nothing
  copied since the X session began). A read-only field is one too: read-only
  is set at run time, and can be unset.

Outside the class's own files (and the tests) the Qt names may appear only
where they make no field: a scope ("&QDateEdit::dateChanged of a DateEdit",
"QTextEdit::NoWrap"), an #include, and the base a .ui file promotes to the
class ("<extends>QDateEdit</extends>"); a text edit's name also in a cast to a
pointer, which only looks at a widget made (the typing finisher tells a field
that takes typing by its kind). Any other mention -- built, held, a template
argument, a base class, a using alias, a widget of a .ui file -- is reported.

Usage: check_plain_widgets.py [tree]   (the repository by default)"""
import pathlib
import re
import subprocess
import sys
from dataclasses import dataclass

SKIP_DIRS = {"tests", "build", "third_party"}
SOURCES = ["*.cpp", "*.h", "*.hpp", "*.cc"]
BLOCK_COMMENT = re.compile(r"/\*.*?\*/", re.S)
LINE_COMMENT = re.compile(r"//.*$")


@dataclass
class Rule:
    ours: str           # the class to use
    plain: tuple        # the Qt classes it stands for
    own: str            # its files, without .h/.cpp
    casts: bool         # a cast to a pointer of a plain class is allowed

    def __post_init__(self):
        names = "|".join(self.plain)
        self.name = re.compile(rf"\b(?:{names})\b")
        allowed = [rf"\b(?:{names})\s*::", rf"^\s*#\s*include\s*<(?:QtWidgets/)?(?:{names})>"]
        if self.casts:
            allowed.append(rf"\b(?:qobject|dynamic)_cast\s*<\s*(?:const\s+)?(?:{names})\s*\*\s*>")
        self.source_allowed = re.compile("|".join(allowed))
        self.ui_allowed = re.compile(rf"<extends>\s*(?:{names})\s*</extends>")
        self.said = " or ".join(self.plain)


RULES = [
    Rule("platform::DateEdit", ("QDateEdit", "QDateTimeEdit"), "platform/DateEdit", casts=False),
    Rule("platform::TextEdit", ("QTextEdit", "QPlainTextEdit"), "platform/TextEdit", casts=True),
]


def tracked(root, patterns):
    out = subprocess.run(["git", "ls-files", *patterns], cwd=root, capture_output=True, text=True).stdout.split()
    if out:
        return out
    return sorted(str(p.relative_to(root)) for pattern in patterns for p in root.rglob(pattern))


def program_file(name):
    parts = pathlib.PurePosixPath(name).parts
    return not (set(parts[:-1]) & SKIP_DIRS)


def lines_of(root, name):
    # Block comments blanked with their lines kept, so that a report names the right one.
    text = BLOCK_COMMENT.sub(lambda m: "\n" * m.group().count("\n"), (root / name).read_text(encoding="utf-8"))
    return enumerate(text.splitlines(), 1)


def check(root):
    bad = []
    for name in tracked(root, ["*.ui"]):
        if program_file(name):
            for number, line in lines_of(root, name):
                bad += [f"{name}:{number}: {rule.said} widget (use {rule.ours})"
                        for rule in RULES if rule.name.search(rule.ui_allowed.sub("", line))]
    for name in tracked(root, SOURCES):
        if program_file(name):
            rules = [rule for rule in RULES if name not in (rule.own + ".h", rule.own + ".cpp")]
            for number, line in lines_of(root, name):
                code = LINE_COMMENT.sub("", line)
                bad += [f"{name}:{number}: plain {rule.said} (use {rule.ours})"
                        for rule in rules if rule.name.search(rule.source_allowed.sub("", code))]
    return bad


def main():
    root = pathlib.Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    bad = check(root)
    if bad:
        print("Plain Qt widgets where the program has its own:")
        print("\n".join(bad))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
