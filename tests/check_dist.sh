#!/usr/bin/env bash
# Packs the release into a temporary folder and checks the zip a server admin gets: one
# folder with exactly the DLL (which still passes the interface check after stripping), the
# sample settings file with its key in [General], the install notes written for the zip (no
# build commands, repository paths or Markdown), and the changes, whose latest entry is this
# release; all text with Windows line ends.
set -u
export LC_ALL=C
root=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
release=1.1

"$root/tools/dist.sh" "$build" "$work/out" >/dev/null || { echo "tools/dist.sh failed"; exit 1; }
zip="$work/out/brakewater-$release.zip"
[ -f "$zip" ] || { echo "expected $zip, got: $(ls "$work/out")"; exit 1; }
(cd "$work" && cmake -E tar xf "$zip") || { echo "cannot unpack $zip"; exit 1; }
folder="$work/brakewater-$release"

expected="Brakewater.ini CHANGES.txt INSTALL.txt brakewater.dll"
files=$(cd "$work" && find . -path ./out -prune -o -type f -printf '%P\n' | sed "s|^brakewater-$release/||" | sort | xargs)
[ "$files" = "$expected" ] || { echo "zip contents: expected '$expected' in brakewater-$release/, got '$files'"; status=1; }

"$root/tests/check_dll_interface.sh" "$folder/brakewater.dll" >"$work/interface.txt" ||
  { echo "packed brakewater.dll:"; cat "$work/interface.txt"; status=1; }

for text in Brakewater.ini INSTALL.txt CHANGES.txt; do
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
[ "$heading" = "brakewater.dll - installing it on a server" ] ||
  { echo "INSTALL.txt: expected the admin's install notes, first line '$heading'"; status=1; }
# Written for the zip: no build commands, no paths of the repository, no Markdown.
not_for_admins=$(grep -nE '(^|[^[:alnum:]])make (demo|test|dist|bench|clean)|(^|[^[:alnum:]_.])(config|tools|tests|build|plugin|guard|settings|bench)/|README|\.md([^[:alnum:]]|$)|[`|]|^#+ ' "$folder/INSTALL.txt")
[ -z "$not_for_admins" ] ||
  { echo "INSTALL.txt: expected text for the zip, got lines for the repository:"; echo "$not_for_admins"; status=1; }
for part in "plug-in list" "Upgrading" "Uninstalling" "In play" "Troubleshooting"; do
  grep -q "$part" "$folder/INSTALL.txt" || { echo "INSTALL.txt: expected a part on '$part'"; status=1; }
done

latest=$(tr -d '\r' <"$folder/CHANGES.txt" | grep -m 1 -E '^[0-9]+(\.[0-9]+)+$')
[ "$latest" = "$release" ] || { echo "CHANGES.txt: expected the latest entry to be $release, got '$latest'"; status=1; }

[ $status -eq 0 ] && echo "brakewater-$release.zip: $expected as required"
exit $status
