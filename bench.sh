#!/usr/bin/env bash
# Builds the release build and runs every benchmark program (or those whose
# name contains $1). Figures go to the terminal and to build/release/bench-*.json.
# LV_JOBS: parallel jobs of the build (default: the usable cores).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
jobs=$(./scripts/jobs.sh)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLV_BUILD_TESTS=OFF -DLV_BUILD_BENCH=ON >/dev/null
cmake --build build/release -j "$jobs"
for b in build/release/bench/bench_*; do
    [[ -f "$b" && -x "$b" ]] || continue
    name=$(basename "$b")
    [[ -n "${1:-}" && "$name" != *"$1"* ]] && continue
    echo "== $name"
    QT_QPA_PLATFORM=offscreen "$b" --benchmark_out="$PWD/build/release/$name.json" --benchmark_out_format=json
done
