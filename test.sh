#!/usr/bin/env bash
# Builds the test build (AddressSanitizer and UndefinedBehaviorSanitizer),
# warnings as errors, benchmarks included so they keep compiling (they are
# run by hand: ./bench.sh), and runs every test through CTest; widget tests
# run on Qt's offscreen platform.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/check_ui_lines.py
./scripts/check_date_edits.py
jobs=${LV_JOBS:-$(nproc)}
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLV_SANITIZE=ON -DLV_WERROR=ON -DLV_BUILD_BENCH=ON >/dev/null
cmake --build build/test -j "$jobs"
cd build/test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs"
