#!/usr/bin/env bash
# Checks the built DLL's binary interface from outside: its module name, exactly the
# eight undecorated exports, imports limited to DLLs that every Windows ships, and the
# version resource that a server admin sees in the file's properties, whose version is the
# one in the file VERSION.
set -u
export LC_ALL=C
dll=$1
root=$(cd "$(dirname "$0")/.." && pwd)
dump=$(i686-w64-mingw32-objdump -p "$dll") || { echo "cannot read $dll"; exit 1; }
status=0

name=$(awk '/^Name /{print $NF}' <<<"$dump")
[ "$name" = "brakewater.dll" ] || { echo "module name: expected brakewater.dll, got '$name'"; status=1; }

expected="Create_Script DllMain SSGM_Check_Version SSGM_Level_Loaded_Hook SSGM_Plugin_Load SSGM_Plugin_Unload Set_Request_Destroy_Func Set_Script_Commands"
exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump" | awk '/^\t\[/{print $NF}' | sort | xargs)
[ "$exports" = "$expected" ] || { echo "exports: expected '$expected', got '$exports'"; status=1; }

imports=$(awk '/DLL Name:/{print tolower($3)}' <<<"$dump" | sort | xargs)
for import in $imports; do
  case "$import" in
    kernel32.dll|user32.dll|msvcrt.dll) ;;
    *) echo "imports $import, which a server does not have"; status=1 ;;
  esac
done
# The file version has four numbers, VERSION's and zeros; the product version is VERSION's text.
release=$(head -n 1 "$root/VERSION")
expected_version=$release
while [[ $expected_version != *.*.*.* ]]; do expected_version=$expected_version.0; done
expected_product="brakewater"
expected_description="Game server plug-in that keeps players in combat from refilling health and armor"
if resources=$(i686-w64-mingw32-windres -i "$dll" -O rc 2>&1); then
  # The fixed part of VS_VERSIONINFO ("FILEVERSION 1, 0, 0, 0") and its StringFileInfo values.
  fixed_version=$(awk '$1 == "FILEVERSION" { $1 = ""; gsub(/[ ,]+/, "."); sub(/^\./, ""); print }' <<<"$resources")
  string_value() { sed -n "s/^ *VALUE \"$1\", \"\(.*\)\"\$/\1/p" <<<"$resources"; }
  [ "$fixed_version" = "$expected_version" ] ||
    { echo "version resource FILEVERSION: expected $expected_version, got '$fixed_version'"; status=1; }
  for check in "FileVersion|$expected_version" "ProductVersion|$release" "ProductName|$expected_product" "FileDescription|$expected_description"; do
    key=${check%%|*} expected=${check#*|}
    got=$(string_value "$key")
    [ "$got" = "$expected" ] || { echo "version resource $key: expected '$expected', got '$got'"; status=1; }
  done
else
  echo "version resource: expected one, windres read none: $resources"; status=1
fi

[ $status -eq 0 ] && echo "brakewater.dll: module name, 8 exports, imports ($imports) and version resource $expected_version as required"
exit $status
