#!/usr/bin/env bash
# replay_seeds.sh MAKE_SEEDS DIR TARGET... : writes the seeds into DIR and
# runs each fuzz target (built with replay_main.cpp) over DIR/<target name>.
set -euo pipefail
make_seeds=$1 dir=$2
shift 2
rm -rf "$dir"
"$make_seeds" "$dir"
for target in "$@"; do
    name=$(basename "$target")
    if ! "$target" "$dir/$name" >"$dir/$name.log" 2>&1; then
        echo "$name failed on its seeds:"
        cat "$dir/$name.log"
        exit 1
    fi
    echo "$name: $(tail -1 "$dir/$name.log")"
done
