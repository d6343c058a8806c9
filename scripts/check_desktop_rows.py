#!/usr/bin/env python3
"""Fails when the desktop stage defines a row its stages never run.

A row is a tuple (name, steps, expected[, setup]) written anywhere in the
file: in a list added to ROWS, in a list never added to it, in a statement
after the `if __name__ == "__main__":` block or inside it after the stage
has started. Every row must be among the rows `--list` prints (the rows a
stage runs): one left out passed when run by hand and never in a stage.
Rows are found twice over. The file is run as a module (its main block not
run), and every row its names reach, however it was made (a name through a
variable or an f-string, steps as a tuple, a function's row), must be one
of ROWS. And every row tuple written in the text, even where no name
reaches it (a function never called), must match a name `--list` prints; a
name made there (an f-string, names joined) stands for every name it can
make. No two rows share a name: a run by its name would run both, and only
one is in the report. The main block must still be the file's last statement.

Usage: check_desktop_rows.py [scenarios.py]"""
import ast
import pathlib
import re
import runpy
import subprocess
import sys


def main_guard(node):
    return (isinstance(node, ast.If) and isinstance(node.test, ast.Compare)
            and isinstance(node.test.left, ast.Name) and node.test.left.id == "__name__")


def actions(tree):
    """The step actions the file knows: every string an `action` is compared
    with. A tuple that starts with one is a step, not a row."""
    found = set()
    for node in ast.walk(tree):
        if isinstance(node, ast.Compare) and isinstance(node.left, ast.Name) and node.left.id == "action":
            for right in node.comparators:
                values = right.elts if isinstance(right, (ast.Tuple, ast.List, ast.Set)) else [right]
                found |= {v.value for v in values if isinstance(v, ast.Constant) and isinstance(v.value, str)}
    return found


def name_pattern(node):
    """A regular expression for the names a row's name expression makes, or
    None where it is no string (a variable alone)."""
    if isinstance(node, ast.Constant) and isinstance(node.value, str):
        return re.escape(node.value)
    if isinstance(node, ast.JoinedStr):
        return "".join(re.escape(part.value) if isinstance(part, ast.Constant) else ".*" for part in node.values)
    if isinstance(node, ast.BinOp) and isinstance(node.op, ast.Add):
        left, right = name_pattern(node.left), name_pattern(node.right)
        if left is None and right is None:
            return None
        return (left or ".*") + (right or ".*")
    return None


def texts(tree):
    """The names the file binds to a text at its top level (window titles)."""
    return {target.id for node in tree.body if isinstance(node, ast.Assign)
            and isinstance(node.value, ast.Constant) and isinstance(node.value.value, str)
            for target in node.targets if isinstance(target, ast.Name)}


def defined_rows(tree):
    """(line, name pattern) of every row tuple in the file: a name, then steps
    (no text), then what the saved file holds (a dict, None or an expression
    giving one), and optionally the setup (no text)."""
    known = actions(tree)
    named_texts = texts(tree)

    def text(node):
        return ((isinstance(node, ast.Constant) and isinstance(node.value, str)) or isinstance(node, ast.JoinedStr)
                or (isinstance(node, ast.Name) and node.id in named_texts))

    # What a comprehension walks over is its cases, not rows.
    cases = {id(inner) for node in ast.walk(tree) if isinstance(node, ast.comprehension)
             for inner in ast.walk(node.iter)}
    rows = []
    for node in ast.walk(tree):
        if not isinstance(node, ast.Tuple) or len(node.elts) not in (3, 4) or id(node) in cases:
            continue
        name, steps, expected, *setup = node.elts
        if isinstance(name, ast.Constant) and name.value in known:
            continue
        if text(steps) or isinstance(steps, (ast.Dict, ast.Tuple, ast.Constant)):
            continue
        if text(expected) or isinstance(expected, (ast.List, ast.ListComp, ast.Tuple, ast.Starred)):
            continue
        if isinstance(expected, ast.Constant) and expected.value is not None:
            continue
        if setup and (text(setup[0]) or isinstance(setup[0], (ast.List, ast.Tuple, ast.Constant))):
            continue
        pattern = name_pattern(name)
        if pattern is not None:
            rows.append((node.lineno, pattern))
    return rows


def row_shaped(value):
    """A row as the stage runs it: a name, steps (each a tuple that starts
    with its action), what the saved file holds (a dict or None) and
    optionally the setup (a dict)."""
    if not isinstance(value, tuple) or len(value) not in (3, 4):
        return False
    name, steps, expected, *setup = value
    return (isinstance(name, str) and isinstance(steps, (list, tuple))
            and all(isinstance(step, tuple) and step and isinstance(step[0], str) for step in steps)
            and (expected is None or isinstance(expected, dict))
            and all(isinstance(extra, dict) for extra in setup))


def reached_rows(namespace):
    """Every row the module's names reach, through lists, tuples and dicts."""
    seen, rows = set(), []

    def walk(value):
        if not isinstance(value, (list, tuple, dict)) or id(value) in seen:
            return
        seen.add(id(value))
        if row_shaped(value):
            rows.append(value)
            return
        for inner in value.values() if isinstance(value, dict) else value:
            walk(inner)

    for name, value in namespace.items():
        if not name.startswith("__"):
            walk(value)
    return rows


def run_rows(path):
    """The rows the module's names reach and its ROWS, the module run as a
    stage imports it (its main block not run)."""
    namespace = runpy.run_path(str(path), run_name="desktop_rows_check")
    return reached_rows(namespace), list(namespace.get("ROWS", []))


def listed(path):
    done = subprocess.run([sys.executable, str(path), "--list"], capture_output=True, text=True, timeout=120)
    if done.returncode != 0:
        raise RuntimeError(f"`{path.name} --list` failed: {done.stderr.strip()}")
    return done.stdout.splitlines()


def main():
    path = pathlib.Path(sys.argv[1] if len(sys.argv) > 1
                        else pathlib.Path(__file__).resolve().parent.parent / "tests" / "desktop" / "scenarios.py")
    tree = ast.parse(path.read_text(encoding="utf-8"), filename=str(path))
    body = tree.body
    guards = [i for i, node in enumerate(body) if main_guard(node)]
    if not guards:
        print(f"{path}: no `if __name__ == \"__main__\"` block", file=sys.stderr)
        return 1
    failed = False
    after = body[guards[0] + 1:]
    if after:
        lines = ", ".join(str(node.lineno) for node in after)
        print(f"{path}: {len(after)} statement(s) after the main block (line {lines}) are never run by a stage; "
              "move them above it", file=sys.stderr)
        failed = True
    try:
        names = listed(path)
    except (RuntimeError, subprocess.TimeoutExpired) as e:
        print(f"{path}: {e}", file=sys.stderr)
        return 1
    missing = [(line, pattern) for line, pattern in defined_rows(tree)
               if not any(re.fullmatch(pattern, name, re.DOTALL) for name in names)]
    for line, pattern in missing:
        print(f"{path}:{line}: a row defined here is not among the rows --list prints (no stage runs it): "
              f"{pattern.replace(chr(92), '')}", file=sys.stderr)
    try:
        reached, rows = run_rows(path)
    except Exception as e:   # the module itself fails: no stage runs any of it
        print(f"{path}: running it as a module failed: {type(e).__name__}: {e}", file=sys.stderr)
        return 1
    for row in reached:
        if row not in rows or row[0] not in names:
            print(f"{path}: the row \"{row[0]}\" is made but is not among the rows a stage runs "
                  "(ROWS, as --list prints them)", file=sys.stderr)
            failed = True
    counts = {}
    for name in names:
        counts[name] = counts.get(name, 0) + 1
    for name, count in counts.items():
        if count > 1:
            print(f"{path}: {count} rows are named \"{name}\": a run by its name runs them all, and a "
                  "report cannot tell them apart", file=sys.stderr)
            failed = True
    return 1 if failed or missing else 0


if __name__ == "__main__":
    sys.exit(main())
