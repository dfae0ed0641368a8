#!/usr/bin/env bash
# Packs the release for server admins: <out>/brakewater-<version>.zip with the stripped
# brakewater.dll, the sample Brakewater.ini and INSTALL.txt, the README's install section as
# plain text. Text files get Windows line ends. The version is the DLL's file version.
#   tools/dist.sh BUILD_DIR [OUT_DIR]     (OUT_DIR defaults to BUILD_DIR)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
out=${2:-$1}

version=$(sed -n 's/^ *VALUE "FileVersion", *"\(.*\)"$/\1/p' "$root/plugin/version.rc")
[ -n "$version" ] || { echo "no FileVersion in plugin/version.rc" >&2; exit 1; }
short=$version
while [[ $short == *.*.0 ]]; do short=${short%.0}; done   # 1.0.0.0 -> 1.0
name=brakewater-$short

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir "$stage/$name"
i686-w64-mingw32-strip -o "$stage/$name/brakewater.dll" "$build/brakewater.dll"
sed 's/$/\r/' "$root/config/Brakewater.ini" >"$stage/$name/Brakewater.ini"
# From the install heading up to the next second-level heading, without Markdown's code
# fences and backticks.
awk '/^## / { inside = ($0 == "## Installing it on a server") }
     inside && !/^ *```/ { sub(/^#+ /, ""); gsub(/`/, ""); print }' "$root/README.md" |
  sed 's/$/\r/' >"$stage/$name/INSTALL.txt"
[ -s "$stage/$name/INSTALL.txt" ] || { echo "no install section in README.md" >&2; exit 1; }

mkdir -p "$out"
zip=$(cd "$out" && pwd)/$name.zip
rm -f "$zip"
(cd "$stage" && cmake -E tar cf "$zip" --format=zip "$name")
echo "$zip: $name/brakewater.dll (file version $version), $name/Brakewater.ini, $name/INSTALL.txt"
