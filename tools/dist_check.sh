#!/usr/bin/env bash
# Checks that the release is reproducible: builds it a second time from the same commit, in
# a fresh clone at another path, in a time zone a day away and under another umask, and
# compares that zip byte for byte with the one in BUILD_DIR (make dist). Only the DLL is
# built in the clone.
#   tools/dist_check.sh BUILD_DIR
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
version=$(head -n 1 "$root/VERSION")
zip=$build/brakewater-$version.zip
[ -f "$zip" ] || { echo "no $zip: run make dist first" >&2; exit 1; }
if [ -n "$(git -C "$root" status --porcelain)" ]; then
  echo "the work tree differs from its commit, and the check rebuilds the commit: commit first" >&2
  git -C "$root" status --short >&2
  exit 1
fi

commit=$(git -C "$root" rev-parse HEAD)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clone=$work/another/path/to/brakewater
git clone --quiet --shared --no-checkout "$root" "$clone"
git -C "$clone" -c advice.detachedHead=false checkout --quiet "$commit"
echo "dist-check: building $commit again in $clone"
# The same build folder, relative to the tree (build/ or build-clang/).
relative=$(realpath --relative-to="$root" "$build")
(cd "$clone" && umask 077 && TZ=Etc/GMT-14 make --no-print-directory dist BUILD="$relative" >/dev/null)
again=$clone/$relative/brakewater-$version.zip

if cmp -s "$zip" "$again"; then
  echo "dist-check: the same zip from $root and from $clone"
  sha256sum "$zip" "$again"
  exit 0
fi
echo "dist-check: the two builds of $commit gave different zips:"
sha256sum "$zip" "$again"
# Which entries differ, by their checksums and times.
diff <(zipinfo -v "$zip" | grep -E '^Central directory entry|CRC|file last modified|file attributes') \
  <(zipinfo -v "$again" | grep -E '^Central directory entry|CRC|file last modified|file attributes') || true
exit 1
