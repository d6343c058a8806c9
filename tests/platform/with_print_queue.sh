#!/usr/bin/env bash
# Runs a command with a print queue of its own: a private CUPS server on a
# socket in a temporary folder, one queue ("plotter", a generic PostScript
# printer) whose default paper is A3 unless LV_QUEUE_PAPER names another, and
# LV_TEST_PRINT_SERVER pointing the test programs at it. LV_QUEUE_SETUP says
# how the paper is the queue's: "ppd" (default) in its PPD, as
# `lpadmin -o PageSize=A3` sets it, or "job" as a job default, as
# `lpadmin -o PageSize-default=A3` sets it (a job that names no PageSize of
# its own gets it). What the queue prints goes to the file
# LV_TEST_PRINT_OUTPUT names, one job at a time; LV_TEST_QUEUE_PAPER names
# the queue's paper. The machine's own print server and queues are left
# alone. Needs cupsd and lpadmin (apt-get install cups cups-client, which
# scripts/deps.sh installs); without them, or when the server does not
# start, it says why and exits with 77.
#   tests/platform/with_print_queue.sh build/test/tests/app/tests_app --gtest_filter='*PrintQueue*'
set -euo pipefail
skip() {
    echo "with_print_queue.sh: $*" >&2
    exit 77
}
command -v cupsd >/dev/null && command -v lpadmin >/dev/null \
    || skip "cupsd and lpadmin are needed (apt-get install cups cups-client)"
paper="${LV_QUEUE_PAPER:-A3}"
case "${LV_QUEUE_SETUP:-ppd}" in
    ppd) option="PageSize=$paper" ;;
    job) option="PageSize-default=$paper" ;;
    *) echo "with_print_queue.sh: LV_QUEUE_SETUP is ppd or job" >&2; exit 2 ;;
esac
dir="$(mktemp -d /tmp/lv-print-queue.XXXXXX)"
mkdir -p "$dir"/{spool,cache,state,log,tmp}
# The filters run as the server's own user, not root: they read the folder
# and write their temporary files in it.
chmod 755 "$dir"
chmod 1777 "$dir/tmp"
printed="$dir/printed"
: > "$printed"
chmod 666 "$printed"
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
for _ in $(seq 100); do [ -S "$socket" ] && break; sleep 0.1; done
[ -S "$socket" ] || skip "the print server did not start: $(tail -n 3 "$dir/log/error_log" 2>/dev/null | tr '\n' ' ')"
export CUPS_SERVER="$socket"
lpadmin -p plotter -E -v "file:$printed" -m drv:///sample.drv/generic.ppd -o "$option" 2>/dev/null \
    || skip "the print server made no queue"
lpadmin -d plotter
unset CUPS_SERVER
# libcups keeps its PPD cache to the end: not a leak of the program's.
status=0
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" LV_TEST_PRINT_SERVER="$socket" \
    LV_TEST_PRINT_OUTPUT="$printed" LV_TEST_QUEUE_PAPER="$paper" "$@" || status=$?
if [ "$status" -ne 0 ] && [ -s "$dir/log/error_log" ]; then
    echo "with_print_queue.sh: the print server's log:" >&2
    tail -n 20 "$dir/log/error_log" >&2
fi
exit "$status"
