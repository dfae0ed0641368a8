#!/usr/bin/env bash
# Runs a command with one persistent Wine server for all the Windows processes it starts,
# and stops the server afterwards. Exits with the command's status, but:
#
# - 75 at once, running nothing, while another command runs under this script on the same
#   Wine prefix (one per build folder): the first to end would stop the server under the
#   other;
# - non-zero when the server was gone by the end of the command (stopped from outside, e.g.
#   by wineserver -k): a Windows program whose server goes away exits with status 0, as if
#   it had finished. A server stopped just as the command ends may still be shutting down
#   then, and pass unseen: bench/run.sh also checks that its program printed its last line.
set -uo pipefail
mkdir -p "$WINEPREFIX"
build=$(dirname "$WINEPREFIX")

# The lock is held by this script alone: what it starts gets fd 9 closed, so that a server
# or program left running cannot keep later commands out.
exec 9>"$WINEPREFIX/with-wine.lock"
if ! flock -n 9; then
  echo "with-wine.sh: another command is running Wine in $build (its prefix $WINEPREFIX is locked)." >&2
  echo "Wait until it ends, or run this one in another build folder (make ... BUILD=<folder>)." >&2
  exit 75
fi

# The state and start time of process $1, or nothing once it has ended: the start time
# tells it from a later process of the same id.
process_start() {
  [ -r "/proc/$1/stat" ] && sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | awk '$1 != "Z" {print $20}'
}

# A server left running here (by a run cut short, or by hand) may stop on its own between
# two programs: this run starts one of its own, as its child, to know whether it lasted.
wineserver -k 9>&- 2>/dev/null
wineserver -f -p </dev/null >/dev/null 2>&1 9>&- &
server=$!
# Clients reach the server once it holds its lock; one that comes earlier starts a server
# of its own, which would take the lock from this one.
until awk -v pid="$server" '$5 == pid {found = 1} END {exit !found}' /proc/locks; do
  if [ -z "$(process_start "$server")" ]; then
    echo "with-wine.sh: the Wine server for $build did not start." >&2
    exit 1
  fi
  sleep 0.05
done
server_start=$(process_start "$server")

# Start Wine's own background services now, detached from the command's output: started
# by a test program, they would inherit its pipe and keep the test runner waiting. --init
# creates or updates the prefix only when it is new or Wine changed; --update would redo it
# on every run (about 5 s natively, much more under an x86 emulator).
wineboot --init </dev/null >/dev/null 2>&1 9>&-
"$@" 9>&-
status=$?

if [ "$(process_start "$server")" != "$server_start" ]; then
  echo "with-wine.sh: the Wine server of $build stopped while '$*' ran, so its Windows programs may have been cut short: the run failed." >&2
  [ "$status" -ne 0 ] || status=1
fi
# Whichever server runs here now: this one, or one a program started after it stopped.
wineserver -k 9>&- 2>/dev/null
wait "$server"
exit "$status"
