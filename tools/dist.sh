#!/usr/bin/env bash
# Packs the release for server admins: <out>/brakewater-<version>.zip with the stripped
# brakewater.dll, the sample Brakewater.ini, the admin's guide INSTALL.txt (config/),
# CHANGES.txt, the licence LICENSE as LICENSE.txt, THIRD-PARTY-NOTICES.txt and
# SHA256SUMS.txt, the SHA-256 of each of the other six. Text files get Windows line ends.
# The version is the one in the file VERSION.
#
# The zip is the same byte for byte for the same commit and toolchain. The time is the
# commit's (SOURCE_DATE_EPOCH when set): in the stripped DLL's PE header, whose link left
# none (plugin/CMakeLists.txt), and on every entry; the entries have fixed permissions, a
# fixed order and no extra fields (owner, access times).
#   tools/dist.sh BUILD_DIR [OUT_DIR]     (OUT_DIR defaults to BUILD_DIR)
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
out=${2:-$1}

version=$(head -n 1 "$root/VERSION")
[[ $version =~ ^[0-9]+\.[0-9]+(\.[0-9]+)?$ ]] || { echo "VERSION: expected a version such as 1.2, got '$version'" >&2; exit 1; }
name=brakewater-$version

epoch=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || true)}
[[ $epoch =~ ^[0-9]+$ ]] ||
  { echo "no time for the zip's entries: pack from a git clone, or set SOURCE_DATE_EPOCH" >&2; exit 1; }
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && [ -n "$(git -C "$root" status --porcelain --untracked-files=no 2>/dev/null)" ]; then
  echo "note: the work tree differs from its commit; this zip is not the commit's release" >&2
fi

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/$name
mkdir "$folder"
# strip writes the PE header anew: its time stamp is SOURCE_DATE_EPOCH, the checksum follows.
SOURCE_DATE_EPOCH=$epoch i686-w64-mingw32-strip -o "$folder/brakewater.dll" "$build/brakewater.dll"
# Repository file, and its name in the zip.
texts=(config/Brakewater.ini Brakewater.ini config/INSTALL.txt INSTALL.txt CHANGES.txt CHANGES.txt
  LICENSE LICENSE.txt THIRD-PARTY-NOTICES.txt THIRD-PARTY-NOTICES.txt)
for ((i = 0; i < ${#texts[@]}; i += 2)); do
  sed 's/$/\r/' "$root/${texts[i]}" >"$folder/${texts[i + 1]}"
done
files=(brakewater.dll Brakewater.ini INSTALL.txt CHANGES.txt LICENSE.txt THIRD-PARTY-NOTICES.txt)
(cd "$folder" && sha256sum "${files[@]}" | sed 's/$/\r/' >SHA256SUMS.txt)
files+=(SHA256SUMS.txt)

chmod 755 "$folder"
(cd "$folder" && chmod 644 "${files[@]}")
# zip writes local time; in UTC it is the commit's time on every machine.
export TZ=UTC0
touch -d "@$epoch" "$folder" "${files[@]/#/$folder/}"

mkdir -p "$out"
zip=$(cd "$out" && pwd)/$name.zip
rm -f "$zip"
# -X: no extra fields; the names are given in this order and the folder is not searched.
(cd "$stage" && printf '%s\n' "$name/" "${files[@]/#/$name/}" | zip -q -X -@ "$zip")
echo "$zip: $name/ with ${files[*]}"
