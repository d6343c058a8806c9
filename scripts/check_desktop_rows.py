#!/usr/bin/env python3
"""Fails when the desktop stage defines a row its stages never run.

The stage starts at the `if __name__ == "__main__":` block, so anything after
it (rows added there, say) is never defined when `--list` or a stage runs:
the rows were silently left out, though each passed when run by hand. The
block has to be the last statement of the file.

Usage: check_desktop_rows.py [scenarios.py]"""
import ast
import pathlib
import sys


def main_guard(node):
    return (isinstance(node, ast.If) and isinstance(node.test, ast.Compare)
            and isinstance(node.test.left, ast.Name) and node.test.left.id == "__name__")


def main():
    path = pathlib.Path(sys.argv[1] if len(sys.argv) > 1
                        else pathlib.Path(__file__).resolve().parent.parent / "tests" / "desktop" / "scenarios.py")
    body = ast.parse(path.read_text(encoding="utf-8"), filename=str(path)).body
    guards = [i for i, node in enumerate(body) if main_guard(node)]
    if not guards:
        print(f"{path}: no `if __name__ == \"__main__\"` block", file=sys.stderr)
        return 1
    after = body[guards[0] + 1:]
    if after:
        lines = ", ".join(str(node.lineno) for node in after)
        print(f"{path}: {len(after)} statement(s) after the main block (line {lines}) are never run by a stage; "
              "move them above it", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
