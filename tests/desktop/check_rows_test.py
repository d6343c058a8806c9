#!/usr/bin/env python3
"""The desktop stage's rows are all where its stages see them, and the check
that says so fails a row planted after the main block."""
import pathlib
import subprocess
import sys
import tempfile

here = pathlib.Path(__file__).resolve().parent
checker = here.parent.parent / "scripts" / "check_desktop_rows.py"


def check(path):
    return subprocess.run([sys.executable, str(checker), str(path)], capture_output=True, text=True)


def main():
    failures = []
    real = check(here / "scenarios.py")
    if real.returncode != 0:
        failures.append(f"scenarios.py: {real.stderr.strip()}")
    source = "ROWS = []\n\n\ndef main():\n    return 0\n\n\nif __name__ == \"__main__\":\n    main()\n"
    with tempfile.TemporaryDirectory() as folder:
        for name, text, fails in (
                ("every row before the main block", source, False),
                ("a row added after it", source + "\nROWS += [(\"late\", [], None)]\n", True),
                ("no main block", "ROWS = []\n", True)):
            path = pathlib.Path(folder) / "scenarios.py"
            path.write_text(text, encoding="utf-8")
            if (check(path).returncode != 0) != fails:
                failures.append(f"planted {name}: the check {'passed' if fails else 'failed'}")
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
