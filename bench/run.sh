#!/usr/bin/env bash
# Runs the benchmark program in the simulated server, then reports the DLL's stripped size
# and its imports. A second argument "tick" leaves out the full server; "trail" gives the
# combat trail's figures alone, "messages" the combat messages' figures alone, "vehicles"
# the busy hour with CombatFromVehicles off and on alone.
#
# Fails unless bench.exe finished: a non-zero exit status, or no "bench: finished" line on
# its stderr, which a program cut short under Wine (its server stopped) lacks although it
# exits with status 0.
set -euo pipefail
build=$1
errors=$(mktemp)
stripped=$(mktemp --suffix=.dll)
trap 'rm -f "$errors" "$stripped"' EXIT

# stdout goes straight out; stderr through tee, into $errors as well.
status=0
{ wine "$build/bench.exe" ${2:+"$2"} 2>&1 1>&3 3>&- | tee "$errors" >&2 3>&-; } 3>&1 || status=$?
if [ "$status" -ne 0 ]; then
  echo "bench/run.sh: bench.exe failed (exit status $status)" >&2
  exit "$status"
fi
if ! tr -d '\r' <"$errors" | grep -qx 'bench: finished'; then
  echo "bench/run.sh: bench.exe stopped before its end (no 'bench: finished' line), so its figures are incomplete: the run failed" >&2
  exit 1
fi

i686-w64-mingw32-strip -o "$stripped" "$build/brakewater.dll"
echo "stripped brakewater.dll: $(stat -c %s "$stripped") bytes"
echo "imports: $(i686-w64-mingw32-objdump -p "$stripped" | awk '/DLL Name:/{print $3}' | xargs)"
