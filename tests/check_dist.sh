#!/usr/bin/env bash
# Packs the release into a temporary folder and checks the zip a server admin gets: one
# folder with exactly the DLL (which still passes the interface check after stripping), the
# sample settings file with its key in [General], and the install notes, all text with
# Windows line ends.
set -u
export LC_ALL=C
root=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

"$root/tools/dist.sh" "$build" "$work/out" >/dev/null || { echo "tools/dist.sh failed"; exit 1; }
zip="$work/out/brakewater-1.0.zip"
[ -f "$zip" ] || { echo "expected $zip, got: $(ls "$work/out")"; exit 1; }
(cd "$work" && cmake -E tar xf "$zip") || { echo "cannot unpack $zip"; exit 1; }
folder="$work/brakewater-1.0"

expected="Brakewater.ini INSTALL.txt brakewater.dll"
files=$(cd "$work" && find . -path ./out -prune -o -type f -printf '%P\n' | sed 's|^brakewater-1.0/||' | sort | xargs)
[ "$files" = "$expected" ] || { echo "zip contents: expected '$expected' in brakewater-1.0/, got '$files'"; status=1; }

"$root/tests/check_dll_interface.sh" "$folder/brakewater.dll" >"$work/interface.txt" ||
  { echo "packed brakewater.dll:"; cat "$work/interface.txt"; status=1; }

for text in Brakewater.ini INSTALL.txt; do
  lines=$(wc -l <"$folder/$text")
  crlf=$(grep -c $'\r$' "$folder/$text")
  [ "$lines" -gt 0 ] && [ "$crlf" = "$lines" ] ||
    { echo "$text: expected Windows line ends on all $lines lines, got $crlf"; status=1; }
done

value=$(tr -d '\r' <"$folder/Brakewater.ini" |
  awk '/^\[/ { section = $0 } section == "[General]" && /^TimeBeforeRefillIsAllowed=/ { sub(/^[^=]*=/, ""); print }')
[[ $value =~ ^[0-9]+(\.[0-9]+)?$ ]] ||
  { echo "Brakewater.ini: expected TimeBeforeRefillIsAllowed=<seconds> in [General], got '$value'"; status=1; }

heading=$(head -n 1 "$folder/INSTALL.txt" | tr -d '\r')
[ "$heading" = "Installing it on a server" ] ||
  { echo "INSTALL.txt: expected the README's install section, first line '$heading'"; status=1; }

[ $status -eq 0 ] && echo "brakewater-1.0.zip: $expected as required"
exit $status
