#!/usr/bin/env bash
# Packs the release into a temporary folder and checks the zip a server admin gets: one
# folder named after the file VERSION with exactly the DLL (which still passes the interface
# check after stripping), the sample settings file with its key in [General], the install
# notes written for the zip (no build commands, repository paths or Markdown), the changes,
# whose latest entry is this release and every entry dated, the licence, the third-party
# notices, which name everything of the toolchain that the link map shows in the DLL, and
# SHA256SUMS.txt, which the files match; all text with Windows line ends. The entries come in a fixed order with the commit's time, fixed
# permissions and no extra fields, and packing again at another time, in another time zone
# and under another umask gives the same bytes.
set -u
export LC_ALL=C
root=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
release=$(head -n 1 "$root/VERSION")
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct)}

"$root/tools/dist.sh" "$build" "$work/out" >/dev/null || { echo "tools/dist.sh failed"; exit 1; }
zip="$work/out/brakewater-$release.zip"
[ -f "$zip" ] || { echo "expected $zip, got: $(ls "$work/out")"; exit 1; }
(cd "$work" && unzip -q "$zip") || { echo "cannot unpack $zip"; exit 1; }
folder="$work/brakewater-$release"

expected="Brakewater.ini CHANGES.txt INSTALL.txt LICENSE.txt SHA256SUMS.txt THIRD-PARTY-NOTICES.txt brakewater.dll"
files=$(cd "$work" && find . -path ./out -prune -o -type f -printf '%P\n' | sed "s|^brakewater-$release/||" | sort | xargs)
[ "$files" = "$expected" ] || { echo "zip contents: expected '$expected' in brakewater-$release/, got '$files'"; status=1; }

# The entries: the folder first, then the files in a fixed order; the commit's time (in
# the zip's 2-second steps), rw-r--r-- (rwxr-xr-x for the folder), no extra fields.
stamp=$(TZ=UTC0 date -d "@$(( (epoch + 1) / 2 * 2 ))" +%Y%m%d.%H%M%S)
f="-rw-r--r--"
expected_entries="drwxr-xr-x $stamp brakewater-$release/
$f $stamp brakewater-$release/brakewater.dll
$f $stamp brakewater-$release/Brakewater.ini
$f $stamp brakewater-$release/INSTALL.txt
$f $stamp brakewater-$release/CHANGES.txt
$f $stamp brakewater-$release/LICENSE.txt
$f $stamp brakewater-$release/THIRD-PARTY-NOTICES.txt
$f $stamp brakewater-$release/SHA256SUMS.txt"
entries=$(zipinfo -T "$zip" | awk 'NF == 8 && $8 ~ /^brakewater-/ { print $1, $7, $8 }')
[ "$entries" = "$expected_entries" ] ||
  { echo "zip entries: expected"; echo "$expected_entries"; echo "got"; echo "$entries"; status=1; }
extra=$(zipinfo -v "$zip" | awk '/length of extra field:/ && $5 != 0' | wc -l)
[ "$extra" = 0 ] || { echo "zip entries: expected no extra fields (owner, access time), got $extra with some"; status=1; }

# The PE header's TimeDateStamp (4 bytes at 8 into the header that the word at 0x3c points to).
pe=$(od -An -tu4 -j 60 -N 4 "$folder/brakewater.dll" | tr -d ' ')
stamped=$(od -An -tu4 -j $((pe + 8)) -N 4 "$folder/brakewater.dll" | tr -d ' ')
[ "$stamped" = "$epoch" ] || { echo "brakewater.dll: expected the commit's time $epoch in the PE header, got $stamped"; status=1; }

"$root/tests/check_dll_interface.sh" "$folder/brakewater.dll" >"$work/interface.txt" ||
  { echo "packed brakewater.dll:"; cat "$work/interface.txt"; status=1; }

sums=$(cd "$folder" && sha256sum -c SHA256SUMS.txt 2>&1) ||
  { echo "SHA256SUMS.txt: expected every file to match, got:"; echo "$sums"; status=1; }
summed=$(tr -d '\r' <"$folder/SHA256SUMS.txt" | awk '{ print $2 }' | sort | xargs)
[ "$summed" = "Brakewater.ini CHANGES.txt INSTALL.txt LICENSE.txt THIRD-PARTY-NOTICES.txt brakewater.dll" ] ||
  { echo "SHA256SUMS.txt: expected a line for each of the other six files, got '$summed'"; status=1; }

for text in Brakewater.ini INSTALL.txt CHANGES.txt LICENSE.txt THIRD-PARTY-NOTICES.txt SHA256SUMS.txt; do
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
# Written for the zip: no build commands, no paths of the repository, no Markdown, and no
# toolchain or test machine (the engineer's docs carry those).
not_for_admins=$(grep -nE '(^|[^[:alnum:]])make (demo|test|dist|bench|clean)|(^|[^[:alnum:]_.])(config|tools|tests|build|plugin|guard|settings|bench)/|README|\.md([^[:alnum:]]|$)|[`|]|^#+ |Wine|emulator|EPYC|binutils|mingw|GCC|Debian' "$folder/INSTALL.txt")
[ -z "$not_for_admins" ] ||
  { echo "INSTALL.txt: expected text for the zip, got lines for the repository:"; echo "$not_for_admins"; status=1; }
for part in "Quick start" "plug-in list" "Upgrading" "Uninstalling" "In play" "Troubleshooting" "certutil -hashfile brakewater.dll SHA256"; do
  grep -q "$part" "$folder/INSTALL.txt" || { echo "INSTALL.txt: expected a part on '$part'"; status=1; }
done

# Each entry's heading: the version and its date, "1.3 (2026-12-13)".
headings=$(tr -d '\r' <"$folder/CHANGES.txt" | grep -E '^[0-9]+(\.[0-9]+)+( |$)')
latest=$(head -n 1 <<<"$headings" | cut -d ' ' -f 1)
[ "$latest" = "$release" ] || { echo "CHANGES.txt: expected the latest entry to be $release (VERSION), got '$latest'"; status=1; }
undated=$(grep -vE '^[0-9]+(\.[0-9]+)+ \([0-9]{4}-[0-9]{2}-[0-9]{2}\)$' <<<"$headings")
[ -z "$undated" ] || { echo "CHANGES.txt: expected every entry headed '<version> (<yyyy-mm-dd>)', got:"; echo "$undated"; status=1; }

cmp -s <(tr -d '\r' <"$folder/LICENSE.txt") "$root/LICENSE" && grep -q '^MIT License$' "$root/LICENSE" ||
  { echo "LICENSE.txt: expected the repository's LICENSE, the MIT licence"; status=1; }
# The notices' headings ("1. The GCC runtime: libstdc++, libgcc, ..." over a dashed line)
# list exactly the libraries and objects of the toolchain that the link map shows in the
# DLL (tools/linked_components.sh), and each is named again in the text below them.
listed=$(tr -d '\r' <"$folder/THIRD-PARTY-NOTICES.txt" | awk '
  /^[0-9]+\. / { block = $0; open = 1; next }
  open && /^-+$/ { sub(/^[^:]*: */, "", block); print block; open = 0; next }
  open && /^$/ { open = 0; next }
  open { block = block " " $0 }' | tr ',' '\n' | tr -d ' ' | grep . | sort)
if components=$("$root/tools/linked_components.sh" --names "$build/brakewater.map"); then
  [ "$listed" = "$(sort <<<"$components")" ] ||
    { echo "THIRD-PARTY-NOTICES.txt: expected its headings to list what the link map shows in the DLL:"
      echo "$components" | sort | tr '\n' ' '; echo; echo "got:"; echo "$listed" | tr '\n' ' '; echo; status=1; }
  for component in $components; do
    [ "$(grep -cwF "$component" "$folder/THIRD-PARTY-NOTICES.txt")" -ge 2 ] ||
      { echo "THIRD-PARTY-NOTICES.txt: expected $component named in the text under its heading too"; status=1; }
  done
else
  status=1
fi

# Packing again later, elsewhere, in a time zone a day away and under another umask gives
# the same bytes.
sleep 1
(umask 077 && TZ=Etc/GMT-14 "$root/tools/dist.sh" "$build" "$work/again" >/dev/null) || { echo "second tools/dist.sh failed"; exit 1; }
cmp -s "$zip" "$work/again/brakewater-$release.zip" ||
  { echo "packed twice: expected the same zip, got two that differ:"; cmp "$zip" "$work/again/brakewater-$release.zip"; status=1; }

[ $status -eq 0 ] && echo "brakewater-$release.zip: $expected as required, packed the same twice"
exit $status
