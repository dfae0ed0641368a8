#!/usr/bin/env bash
# Runs the benchmark program in the simulated server, then reports the DLL's stripped size
# and its imports. A second argument "tick" leaves out the full server; "trail" gives the
# combat trail's figures alone, "messages" the combat messages' figures alone.
set -euo pipefail
build=$1
wine "$build/bench.exe" ${2:+"$2"}
stripped=$(mktemp --suffix=.dll)
trap 'rm -f "$stripped"' EXIT
i686-w64-mingw32-strip -o "$stripped" "$build/brakewater.dll"
echo "stripped brakewater.dll: $(stat -c %s "$stripped") bytes"
echo "imports: $(i686-w64-mingw32-objdump -p "$stripped" | awk '/DLL Name:/{print $3}' | xargs)"
