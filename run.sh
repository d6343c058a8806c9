#!/usr/bin/env bash
# Builds the release build and starts Lumvora.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLV_BUILD_TESTS=OFF -DLV_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target lumvora
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display found. Start it under a virtual display instead:"
    echo "    apt-get install -y xvfb xauth && xvfb-run ./run.sh"
    exit 1
fi
exec ./build/release/app/lumvora "$@"
