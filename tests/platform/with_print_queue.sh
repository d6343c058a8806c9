#!/usr/bin/env bash
# Runs a command with a print queue of its own: a private CUPS server on a
# socket in a temporary folder, one queue ("plotter", output thrown away)
# whose default paper is A3 unless LV_QUEUE_PAPER names another, and
# LV_TEST_PRINT_SERVER pointing the test programs at it. The machine's own
# print server and queues are left alone. Needs cupsd and lpadmin
# (apt-get install cups cups-client).
#   tests/platform/with_print_queue.sh build/test/tests/app/test_app --gtest_filter='*PrintQueue*'
set -euo pipefail
if ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null; then
    echo "with_print_queue.sh: cupsd and lpadmin are needed (apt-get install cups cups-client)" >&2
    exit 2
fi
paper="${LV_QUEUE_PAPER:-A3}"
dir="$(mktemp -d /tmp/lv-print-queue.XXXXXX)"
mkdir -p "$dir"/{spool,cache,state,log,tmp}
socket="$dir/cups.sock"
cat > "$dir/cupsd.conf" <<CONF
Listen $socket
WebInterface No
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat > "$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
FileDevice Yes
Sandboxing relaxed
CONF
cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" &
server=$!
stop() {
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    rm -rf "$dir"
}
trap stop EXIT
for _ in $(seq 50); do [ -S "$socket" ] && break; sleep 0.1; done
export CUPS_SERVER="$socket"
lpadmin -p plotter -E -v file:/dev/null -m drv:///sample.drv/generic.ppd -o "PageSize=$paper" 2>/dev/null
lpadmin -d plotter
unset CUPS_SERVER
# libcups keeps its PPD cache to the end: not a leak of the program's.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" LV_TEST_PRINT_SERVER="$socket" "$@"
