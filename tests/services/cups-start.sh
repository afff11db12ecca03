#!/usr/bin/env bash
# Starts a private CUPS scheduler for the tests: its own configuration, spool, state and
# logs under <folder>, reachable only through a local socket, never the machine's printers.
#   cups-start.sh <folder> [kind]
# kind:
#   queue     one virtual printer "virtual" that prints into /dev/null; no default printer
#   default   the same printer, set as the default destination
#   refusing  the same printer as the default destination, but not accepting jobs
#   anything else: no printer at all
# Every scheduler keeps the files of its jobs, finished ones included, so a test can read
# back what was printed.
# Writes <folder>/socket (the socket's path, for CUPS_SERVER) and <folder>/pid.
set -euo pipefail
dir="$1"
kind="${2:-}"

# The scheduler and lpadmin live in sbin, which a plain user's PATH may lack.
export PATH="$PATH:/usr/sbin:/sbin"

"$(dirname "${BASH_SOURCE[0]}")/cups-stop.sh" "$dir" || true
rm -rf "$dir"
mkdir -p "$dir"/{spool,tmp,cache,state,log}
dir="$(cd "$dir" && pwd)"

# A socket path must fit in 108 bytes; deep build folders get a short one in /tmp.
socket="$dir/cups.sock"
if [ "${#socket}" -gt 100 ]; then
    short="$(mktemp -d /tmp/lexivo-cups.XXXXXX)"
    echo "$short" >"$dir/short-folder"
    socket="$short/cups.sock"
fi
echo "$socket" >"$dir/socket"

cat >"$dir/cupsd.conf" <<CONF
Listen $socket
Browsing No
BrowseLocalProtocols none
WebInterface No
LogLevel error
PreserveJobHistory Yes
PreserveJobFiles Yes
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess default
  JobPrivateValues default
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
FileDevice Yes
CONF

# In the foreground of a session of its own, so it outlives this script and holds none of
# the test runner's pipes.
setsid cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" \
    </dev/null >"$dir/log/cupsd.out" 2>&1 &
echo $! >"$dir/pid"

fail() {
    echo "cups-start: $*" >&2
    cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null || true
    exit 1
}

for _ in $(seq 100); do
    lpstat -h "$socket" -r >/dev/null 2>&1 && break
    kill -0 "$(cat "$dir/pid")" 2>/dev/null || fail "the scheduler stopped at start"
    sleep 0.1
done
lpstat -h "$socket" -r >/dev/null 2>&1 || fail "the scheduler did not answer within 10 s"

case "$kind" in
queue | default)
    lpadmin -h "$socket" -p virtual -E -v file:///dev/null || fail "lpadmin could not add the queue"
    ;;
refusing)
    # Without -E the new queue neither prints nor accepts jobs.
    lpadmin -h "$socket" -p virtual -v file:///dev/null || fail "lpadmin could not add the queue"
    ;;
esac
case "$kind" in
default | refusing)
    lpadmin -h "$socket" -d virtual || fail "lpadmin could not make the queue the default"
    [ "$(lpstat -h "$socket" -d)" = "system default destination: virtual" ] ||
        fail "the queue did not become the default"
    ;;
esac
case "$kind" in
queue | default | refusing)
    lpstat -h "$socket" -p virtual >/dev/null || fail "the queue is missing after lpadmin"
    ;;
esac
echo "cups-start: $kind scheduler at $socket"
