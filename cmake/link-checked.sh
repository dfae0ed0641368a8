#!/usr/bin/env bash
# Runs a link of the clang build through the mingw g++ driver and passes on what it prints,
# less one known note: "duplicate section `.rdata$_ZTS...' has different size". For a MinGW
# target clang emits the type-name strings of standard classes (std::exception and the
# like) in every object that needs them, unpadded; g++'s libstdc++ has them padded to
# their alignment. The contents are the same and the linker keeps one.
# With --fatal first, anything else the link prints fails it, as -Wl,--fatal-warnings
# does in the g++ build (which cannot be used here: the linker counts the note as a warning).
#   cmake/link-checked.sh [--fatal] DRIVER ARGUMENT...
set -u
fatal=""
if [ "${1:-}" = --fatal ]; then fatal=1; shift; fi
messages=$(mktemp)
trap 'rm -f "$messages"' EXIT
"$@" 2>"$messages"
status=$?
others=$(grep -v -E "duplicate section \`\.rdata\\\$_ZTS[^']*' has different size\$" "$messages")
[ -z "$others" ] || echo "$others" >&2
if [ $status -eq 0 ] && [ -n "$fatal" ] && [ -n "$others" ]; then
  echo "link-checked.sh: the link printed the lines above, and warnings are errors" >&2
  status=1
fi
exit $status
