#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers with clang (AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs each for a bounded time.
#   tests/fuzz/run.sh [seconds per target, default 60] [target ...]
#   tests/fuzz/run.sh --check   build, then run each target once over its seeds
#                               (./test.sh does this, so the targets keep building)
# Crashes and their inputs are left in build/fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/../.."
check=false
if [[ ${1:-} == --check ]]; then
    check=true
    shift
fi
seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(fuzz_project_v8 fuzz_project_v7 fuzz_project_v5 fuzz_settings fuzz_calendar_file fuzz_schematic_file)

command -v clang++ >/dev/null || { echo "clang++ is needed (apt-get install clang)"; exit 1; }
build=build/fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "${launcher[@]}" >/dev/null
cmake --build "$build" -j "${LV_JOBS:-3}"
"$build/make_seeds" "$build/seeds"

if $check; then
    # -runs=0: each seed is read once, nothing is generated.
    for t in "${targets[@]}"; do
        if ! "$build/$t" "$build/seeds/$t" -runs=0 -max_len=200000 -rss_limit_mb=4096 -timeout=30 \
            >"$build/$t.check.log" 2>&1; then
            echo "$t failed on its seeds: see $build/$t.check.log"
            exit 1
        fi
    done
    echo "fuzz targets built; each read its seeds"
    exit 0
fi

status=0
for t in "${targets[@]}"; do
    echo "== $t (${seconds}s)"
    mkdir -p "$build/corpus/$t" "$build/findings/$t"
    # The seeds are larger than libFuzzer's default input size.
    if ! "$build/$t" "$build/corpus/$t" "$build/seeds/$t" -max_total_time="$seconds" -max_len=200000 \
        -rss_limit_mb=4096 -timeout=10 -print_final_stats=1 -artifact_prefix="$build/findings/$t/" \
        2>"$build/$t.log"; then
        echo "   FAILED: see $build/$t.log and $build/findings/$t/"
        status=1
    else
        grep -E "stat::number_of_executed_units|cov:" "$build/$t.log" | tail -2 | sed 's/^/   /'
    fi
done
exit $status
