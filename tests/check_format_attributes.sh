#!/usr/bin/env bash
# Checks that the compiler checks every call of the plug-in's printf-style functions against
# its format, by msvcrt's rules: for each function a call whose argument does not match its
# format fails with a format diagnostic, and calls that match, one with msvcrt's own %I64d
# among them, compile cleanly.
#   tests/check_format_attributes.sh SOURCE_DIR COMPILER [FLAG...]
set -u
root=$1
shift
compile=("$@" -std=c++20 -I "$root" -fsyntax-only -Wall -Werror=format -x c++ -)
status=0

# expect <header> <calls> clean|format
expect() {
  local header=$1 calls=$2 wanted=$3 output got
  output=$(printf '#include "%s"\n#include "platform/printed_lines.h"\nvoid Calls() { char b[8]; (void)b; %s }\n' "$header" "$calls" | "${compile[@]}" 2>&1)
  if [ $? -eq 0 ]; then
    got=clean
  elif grep -qE -- '-W(error=)?format' <<<"$output"; then
    got=format
  else
    got="another error"
  fi
  [ "$got" = "$wanted" ] || { echo "$header, '$calls': expected $wanted, got $got"; [ -z "$output" ] || echo "$output"; status=1; }
}

expect platform/console.h 'Console_Print("%d %s %f %I64d\n", 1, "a", 1.5, 1LL);' clean
expect platform/console.h 'Console_Print("%d\n", "text");' format
expect platform/runtime_format.h 'Runtime_Format(b, sizeof b, "%s %I64u", "a", 1ULL);' clean
expect platform/runtime_format.h 'Runtime_Format(b, sizeof b, "%s", 1.5);' format
expect gamelog/formatted_text.h 'Format_String("ppage %d %f", 3, 1.0);' clean
expect gamelog/formatted_text.h 'Format_String("ppage %d %f", 3);' format
expect gamelog/game_log.h 'Write_Game_Log_Line("_GENERAL", "%s %d", "a", 1);' clean
expect gamelog/game_log.h 'Write_Game_Log_Line("_GENERAL", "%s", 1);' format
expect platform/console.h 'Console_Print(Line::Player_Unguarded, 128, 2000);' clean
expect platform/console.h 'Console_Print(Line::Player_Unguarded, 128, 1.5);' format
expect gamelog/formatted_text.h 'Format_String(Line::Page_Seconds_Remaining, 3);' format

[ $status -eq 0 ] && echo "Console_Print, Runtime_Format, Format_String, Write_Game_Log_Line: calls checked against their format, named or literal"
exit $status
