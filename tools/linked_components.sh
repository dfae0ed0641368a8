#!/usr/bin/env bash
# Lists what of the toolchain went into brakewater.dll, from the link map that the DLL's
# link writes (build/brakewater.map, plugin/CMakeLists.txt): every library archive from
# which the linker took a member, with the members it took, and every object file it
# loaded from outside the build. The plug-in's own archives (relative paths) are left out.
# THIRD-PARTY-NOTICES.txt carries the licences of what this lists.
#   tools/linked_components.sh [MAP]            one line per archive or object: name, members
#   tools/linked_components.sh --names [MAP]    the names only (libstdc++, crtbegin.o, ...)
set -euo pipefail
names_only=
if [ "${1:-}" = --names ]; then names_only=1; shift; fi
map=${1:-build/brakewater.map}
[ -f "$map" ] || { echo "no link map $map: build the DLL first (make build)" >&2; exit 1; }
{
  # "Archive member included to satisfy reference by file (symbol)": one "archive(member)"
  # line at the left margin per member taken, up to the next section.
  awk '/^Archive member included/ { on = 1; next }
       /^(Discarded input sections|Memory Configuration|Allocating common symbols)/ { on = 0 }
       on && /^\// { split($1, part, "("); sub(/\)$/, "", part[2]); print part[1], part[2] }' "$map"
  awk '$1 == "LOAD" && $2 ~ /^\/.*\.o$/ { print $2, "" }' "$map"
} | awk '{ n = $1; sub(/.*\//, "", n); sub(/\.a$/, "", n); members[n] = members[n] ($2 == "" ? "" : " " $2) }
         END { for (n in members) print n ":" members[n] }' | sort |
  if [ -n "$names_only" ]; then cut -d: -f1; else cat; fi
