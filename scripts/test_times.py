#!/usr/bin/env python3
"""Prints the slowest test case and the slowest CTest entry of the last CTest run.

Reads <build>/Testing/Temporary/LastTest.log, where CTest keeps each entry's
output and time: a GoogleTest program's entries (its shards) print each case
with its time. A case or a shard near the entries' time limit makes a run fail
by chance on a slower or busier machine; this shows how near they are."""
import pathlib
import re
import sys

build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/test")
log = build / "Testing" / "Temporary" / "LastTest.log"
if not log.is_file():
    # A run cut short keeps its log under the name it is written to.
    log = log.with_name("LastTest.log.tmp")
if not log.is_file():
    sys.exit(f"test_times: no {log}")

entry = None
entries = {}   # CTest entry -> seconds
cases = []     # (seconds, case, entry)
case_line = re.compile(r"^\[\s+(?:OK|FAILED)\s+\] ([^\s,]+).* \((\d+) ms\)$")
for line in log.read_text(encoding="utf-8", errors="replace").splitlines():
    if m := re.match(r"^\d+/\d+ Testing: (.+)$", line):
        entry = m.group(1).strip()
    elif (m := re.match(r"^Test time =\s*([\d.]+) sec", line)) and entry:
        entries[entry] = float(m.group(1))
    elif (m := case_line.match(line)) and entry:
        cases.append((int(m.group(2)) / 1000.0, m.group(1), entry))

if not entries:
    sys.exit(f"test_times: no entry times in {log}")
slowest = max(entries, key=entries.get)
print(f"Slowest entry: {slowest} {entries[slowest]:.1f} s (of {len(entries)})")
if cases:
    seconds, name, where = max(cases)
    print(f"Slowest case: {name} {seconds:.1f} s in {where} (of {len(cases)})")
