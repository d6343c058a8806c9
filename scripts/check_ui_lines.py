#!/usr/bin/env python3
"""Fails when a .ui file has a line longer than 400 characters.

Forms are kept as indented XML, as Qt Designer saves them, so that an edit to one
widget shows as a diff of that widget and not of the whole file."""
import pathlib
import subprocess
import sys

LIMIT = 400
root = pathlib.Path(__file__).resolve().parent.parent
files = subprocess.run(["git", "ls-files", "*.ui"], cwd=root, capture_output=True, text=True).stdout.split()
if not files:
    files = [str(p.relative_to(root)) for p in root.rglob("*.ui") if "build" not in p.parts]
bad = []
for name in files:
    for number, line in enumerate((root / name).read_text(encoding="utf-8").splitlines(), 1):
        if len(line) > LIMIT:
            bad.append(f"{name}:{number}: {len(line)} characters")
if bad:
    print("Lines longer than %d characters in .ui files (reformat as indented XML):" % LIMIT)
    print("\n".join(bad))
    sys.exit(1)
