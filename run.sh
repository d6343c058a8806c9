#!/usr/bin/env bash
# Builds the release build and starts Lumvora.
# LV_JOBS: parallel jobs of the build (default: the usable cores).
set -euo pipefail
cd "$(dirname "$0")"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display found. Start it under a virtual display instead (./scripts/deps.sh installs xvfb-run):"
    echo "    xvfb-run -a ./run.sh"
    exit 1
fi
./scripts/deps.sh
jobs=$(./scripts/jobs.sh)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLV_BUILD_TESTS=OFF -DLV_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j "$jobs" --target lumvora
echo "Build done: starting build/release/app/lumvora"
exec ./build/release/app/lumvora "$@"
