#!/usr/bin/env python3
"""The desktop stage's rows are all where its stages see them, and the check
that says so fails every row planted where no stage runs it."""
import pathlib
import subprocess
import sys
import tempfile

here = pathlib.Path(__file__).resolve().parent
checker = here.parent.parent / "scripts" / "check_desktop_rows.py"


def check(path):
    return subprocess.run([sys.executable, str(checker), str(path)], capture_output=True, text=True)


# A stage in small: steps whose actions it knows, rows in ROWS, `--list`
# printing what a stage runs.
HEAD = '''import sys

WINDOW = "Window"


def step(action, *args):
    if action == "click" or action in ("menu", "keys"):
        return args


ROWS = [
    ("typed", [("menu", "Data", "Planned..."), ("click", WINDOW, "OK")], {"planned": "1"}),
]
ROWS += [(f"typed in {where}", [("keys", "Tab")], None, {"locale": where}) for where in ("C", "de_DE")]
# Data, not rows: the ways out of a window (text, steps, flags), and the
# cases a comprehension makes rows of.
WAYS = [("Close", [("click", WINDOW, "Close")], True, False)]
ROWS += [(f"{way} kept", steps, expected) for way, steps, expected in [
    ("Closed", [("click", WINDOW, "Close")], {"planned": "1"}), ("Left", [("keys", "Escape")], None)]]
'''
MAIN = '''

def main():
    if "--list" in sys.argv:
        print("\\n".join(row[0] for row in ROWS) + "\\nevery window fits")
    return 0


if __name__ == "__main__":
    sys.exit(main())
'''
LATE_LIST = 'LATE = [("late", [("keys", "Tab")], {"planned": "2"})]\n'

CASES = [
    ("every row before the main block", HEAD + MAIN, False),
    ("a row list joined to the rows", HEAD + LATE_LIST + "ROWS += LATE\n" + MAIN, False),
    ("a row added after the main block", HEAD + MAIN + '\nROWS += [("late", [], None)]\n', True),
    ("no main block", "ROWS = []\n", True),
    ("a row list defined above the main block and never joined", HEAD + LATE_LIST + MAIN, True),
    ("a row made by an f-string in a list never joined",
     HEAD + 'LATE = [(f"late {n}", [("keys", "Tab")], None) for n in (1, 2)]\n' + MAIN, True),
    ("ROWS.extend(...) in the main block after the stage started",
     HEAD + LATE_LIST + MAIN.replace("    sys.exit(main())\n", "    status = main()\n    ROWS.extend(LATE)\n"
                                     "    sys.exit(status)\n"), True),
    ("ROWS.extend(...) after the main block", HEAD + LATE_LIST + MAIN + "ROWS.extend(LATE)\n", True),
    ("a --list that fails", HEAD + "ROWS += undefined_rows\n" + MAIN, True),
    # Rows no pattern of the text tells apart: each made, each never run.
    ("an f-string name that a running row's name starts with, in a list never joined",
     HEAD + 'LATE = [(f"typed {where}", [("keys", "Tab")], None) for where in ("in Cx",)]\n' + MAIN, True),
    ("steps as a tuple", HEAD + 'LATE = [("late", (("keys", "Tab"),), None)]\n' + MAIN, True),
    ("a name through a variable", HEAD + 'late_name = "late"\nLATE = [(late_name, [("keys", "Tab")], None)]\n'
     + MAIN, True),
    ("a row made by a function",
     HEAD + 'def late_row(name):\n    return (name, [("keys", "Tab")], {"planned": "2"})\n\n\n'
     'LATE = [late_row("late")]\n' + MAIN, True),
    ("a duplicate name", HEAD + 'ROWS += [("typed", [("keys", "Escape")], None)]\n' + MAIN, True),
    ("rows made by a function and joined", HEAD + 'def late_row(name):\n    return (name, (("keys", "Tab"),), None)\n'
     '\n\nROWS += [late_row(n) for n in ("late 1", "late 2")]\n' + MAIN, False),
]


def main():
    failures = []
    real = check(here / "scenarios.py")
    if real.returncode != 0:
        failures.append(f"scenarios.py: {real.stderr.strip()}")
    with tempfile.TemporaryDirectory() as folder:
        for name, text, fails in CASES:
            path = pathlib.Path(folder) / "scenarios.py"
            path.write_text(text, encoding="utf-8")
            found = check(path)
            if (found.returncode != 0) != fails:
                failures.append(f"planted {name}: the check {'passed' if fails else 'failed'} {found.stderr.strip()}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
