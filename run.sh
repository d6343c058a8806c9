#!/usr/bin/env bash
# Builds the release build and starts Lumvora.
set -euo pipefail
cd "$(dirname "$0")"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display found. Start it under a virtual display instead (./scripts/deps.sh installs xvfb-run):"
    echo "    xvfb-run -a ./run.sh"
    exit 1
fi
./scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DLV_BUILD_TESTS=OFF -DLV_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target lumvora
exec ./build/release/app/lumvora "$@"
