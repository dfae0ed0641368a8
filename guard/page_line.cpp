#include "guard/page_line.h"

#include <cstddef>
#include <cstdio>

#include "engine/host_entry_table.h"

namespace {
constexpr const char* Page_Format =
    "ppage %d You switched to a free character during combat, %f seconds remain until you can refill.";
// The longest line the server console takes.
constexpr size_t Longest_Console_Line = 255;
// Room for the longest text the plug-in formats (2047 characters) and its terminating zero.
constexpr size_t Format_Buffer_Size = 2048;
}  // namespace

void Page_Seconds_Remaining(int32_t player_id, float seconds_remaining) {
  if (!HostEntries.Run_Console_Command) return;  // a host build without a console entry
  char line[Format_Buffer_Size];
  const int length = std::snprintf(line, sizeof line, Page_Format, player_id, double(seconds_remaining));
  if (length < 0 || size_t(length) > Longest_Console_Line) return;
  HostEntries.Run_Console_Command(line);
}
