#!/usr/bin/env bash
# Builds the test build (AddressSanitizer and UndefinedBehaviorSanitizer),
# warnings as errors, benchmarks included so they keep compiling (they are
# run by hand: ./bench.sh), and runs every test through CTest; widget tests
# run on Qt's offscreen platform, the fuzz targets read their seeds once
# (fuzz_seeds); all of them a second time under a German locale, in a folder
# named with a space and letters outside ASCII; then the program on a
# virtual display (the desktop stage), and the threaded cases again, built
# with ThreadSanitizer.
# LV_JOBS: parallel jobs (default: the usable cores).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
./scripts/check_ui_lines.py
./scripts/check_plain_widgets.py
jobs=$(./scripts/jobs.sh)
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLV_SANITIZE=ON -DLV_WERROR=ON -DLV_BUILD_BENCH=ON >/dev/null
cmake --build build/test -j "$jobs"
# Then how near the slowest case and entry came to the entries' time limit
# (600 s), failed or not.
status=0
(cd build/test && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" -LE desktop) || status=$?
./scripts/test_times.py build/test || true
[ "$status" -eq 0 ] || exit "$status"
# The Page Setup row over a real print queue whose paper is not the sheet
# picked, in its PPD and as a job default: a private CUPS server
# (tests/platform/with_print_queue.sh), skipped, saying why, where it cannot run.
for queue in ppd:A3 job:A3 ppd:Letter job:Letter; do
    log="build/test/print-queue-${queue/:/-}.log"
    ran=0
    LV_QUEUE_SETUP=${queue%%:*} LV_QUEUE_PAPER=${queue#*:} tests/platform/with_print_queue.sh \
        build/test/tests/app/tests_app --gtest_filter='*PageSetupOnThePlatformPrinter*PrintQueue*' >"$log" 2>&1 || ran=$?
    if [ "$ran" -eq 77 ]; then
        echo "print queue: skipped: $(tail -n 1 "$log")"
        break
    elif [ "$ran" -ne 0 ] || ! grep -qE '^\[  PASSED  \] [1-9][0-9]* tests?\.' "$log" \
        || grep -q '^\[  SKIPPED \]' "$log"; then
        cat "$log"
        echo "print queue ($queue): FAILED"
        exit 1
    fi
    echo "print queue ($queue): the sheet picked, or the queue's own with none picked, is printed"
done
# The same again on a German planner's machine, in a folder such as a
# planner's may be named: LANG de_DE.UTF-8 (a decimal comma, LC_ALL unset;
# the locale made as the desktop stage makes it), run from "lv odd Łódź".
# The temporary folder stays the system's: several tests compare whole paths
# with a record's 8-bit name field. The test mains choose the suite's locale
# whatever the runner's (tests/support/SuiteLocale.h), and the programs read
# their data through that folder in both passes (cmake/Lumvora.cmake). The
# app program's walks over every window (its parameterized cases, about
# three quarters of a pass's time) run in the first pass only: they choose
# their locales themselves, and under that main see nothing of the runner's.
odd="$PWD/build/test/lv odd Łódź"
locpath=$(python3 tests/desktop/scenarios.py --make-locales de_DE.UTF-8 --locales build/test/tests/desktop/locales)
german() {   # a GoogleTest filter (empty: every case), then CTest's own arguments
    local filter=$1
    shift
    (cd "$odd" && env -u LC_ALL -u LANGUAGE ${locpath:+LOCPATH="$locpath"} LANG=de_DE.UTF-8 \
        QT_QPA_PLATFORM=offscreen ${filter:+GTEST_FILTER="$filter"} \
        ctest --test-dir .. --output-on-failure -j "$jobs" "$@")
}
german '' -LE desktop -E '^app[.]' || status=$?
german '-*/*' -L '^app$' || status=$?
./scripts/test_times.py build/test || true
[ "$status" -eq 0 ] || exit "$status"
# The program on a virtual display with a window manager, typed into as a keyboard does.
ctest --test-dir build/test -L desktop --output-on-failure -j "$jobs"
# The cases whose code runs on several threads, under ThreadSanitizer
# (tests/tsan.supp names the reports it may ignore): only their program.
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLV_SANITIZE=thread -DLV_WERROR=ON -DLV_BUILD_BENCH=OFF >/dev/null
cmake --build build/tsan -j "$jobs" --target threaded_tests
ctest --test-dir build/tsan -L threads --output-on-failure -j "$jobs"
