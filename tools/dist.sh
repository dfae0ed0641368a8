#!/usr/bin/env bash
# Packs the release for server admins: <out>/brakewater-<version>.zip with the stripped
# brakewater.dll, the sample Brakewater.ini, the admin's notes INSTALL.txt (config/) and
# CHANGES.txt. Text files get Windows line ends. The version is the DLL's file version.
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
for text in config/Brakewater.ini config/INSTALL.txt CHANGES.txt; do
  sed 's/$/\r/' "$root/$text" >"$stage/$name/$(basename "$text")"
done

mkdir -p "$out"
zip=$(cd "$out" && pwd)/$name.zip
rm -f "$zip"
(cd "$stage" && cmake -E tar cf "$zip" --format=zip "$name")
echo "$zip: $name/brakewater.dll (file version $version), $name/Brakewater.ini, $name/INSTALL.txt, $name/CHANGES.txt"
