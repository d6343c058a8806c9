#!/usr/bin/env bash
# Prints the parallel jobs of a build or a CTest run: LV_JOBS when set, else
# the cores this process may use, counted by support/'s own code (its CPU
# affinity, no more than its cgroup's CPU quota lets it use). nproc counts
# the affinity alone, so a runner held to fewer cores by a quota would build
# at the host's width. The counter is compiled here, once, with one compiler
# call, as no build exists yet when the scripts start.
set -euo pipefail
if [[ -n "${LV_JOBS:-}" ]]; then
    if [[ ! "$LV_JOBS" =~ ^[1-9][0-9]*$ ]]; then
        echo "LV_JOBS is a number of jobs, 1 or more, not \"$LV_JOBS\"" >&2
        exit 1
    fi
    echo "$LV_JOBS"
    exit 0
fi
cd "$(dirname "$0")/.."
tool=build/tools/usable_cores
sources=(support/tools/usable_cores.cpp support/Parallel.cpp support/Parallel.h)
stale=0
[[ -x "$tool" ]] || stale=1
for s in "${sources[@]}"; do
    [[ "$s" -nt "$tool" ]] && stale=1
done
if ((stale)); then
    mkdir -p build/tools
    # Scripts started side by side each compile their own and put it in place.
    "${CXX:-c++}" -std=c++20 -O1 -I. support/tools/usable_cores.cpp support/Parallel.cpp -o "$tool.$$"
    mv -f "$tool.$$" "$tool"
fi
"$tool"
