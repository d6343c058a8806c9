#!/usr/bin/env python3
"""Lists the sources of the program of the threaded cases (LV_SANITIZE=thread).

    threaded_sources.py ROOT --linked FOLDER... --cases FOLDER=FILTER...

For each test folder tests/FOLDER, the test files that hold a case FILTER
names (a GoogleTest filter: patterns joined by ':'), then the sources these
files use through their includes (a header's .cpp beside it) in folders that
are not linked whole (--linked), found again in those sources. Prints one
line per source, "test FOLDER PATH" for the test files and "source PATH" for
the others, and then "read PATH" for every file read, which the build watches.
"""

import argparse
import fnmatch
import os
import re
import sys

CASE = re.compile(r"^\s*(?:TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\s*\(\s*(\w+)\s*,\s*(\w+)", re.M)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--linked", nargs="+", default=[])
    parser.add_argument("--cases", nargs="+", default=[])
    args = parser.parse_args()
    root = args.root
    watched = set()
    selected = []
    for entry in args.cases:
        folder, _, case_filter = entry.partition("=")
        patterns = [p for p in case_filter.split("-")[0].split(":") if p]
        directory = os.path.join(root, "tests", folder)
        for name in sorted(os.listdir(directory)):
            if not name.endswith(".cpp"):
                continue
            path = f"tests/{folder}/{name}"
            text = read(os.path.join(root, path))
            watched.add(path)
            cases = [f"{suite}.{case}" for suite, case in CASE.findall(text)]
            if any(fnmatch.fnmatchcase(c, p) for c in cases for p in patterns):
                selected.append((folder, path))
    if not selected:
        sys.exit("no test file holds a threaded case")

    linked = tuple(f.rstrip("/") + "/" for f in args.linked)
    seen = set()
    extra = []
    todo = [path for _, path in selected]
    while todo:
        path = todo.pop()
        if path in seen or not os.path.isfile(os.path.join(root, path)):
            continue
        seen.add(path)
        watched.add(path)
        for included in INCLUDE.findall(read(os.path.join(root, path))):
            todo.append(included)
            if included.endswith(".h") and not included.startswith(linked):
                source = included[:-2] + ".cpp"
                if os.path.isfile(os.path.join(root, source)) and source not in seen:
                    extra.append(source)
                    todo.append(source)
    for folder, path in selected:
        print(f"test {folder} {path}")
    for path in sorted(set(extra) - {p for _, p in selected}):
        print(f"source {path}")
    for path in sorted(watched):
        print(f"read {path}")


if __name__ == "__main__":
    main()
