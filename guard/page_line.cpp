#include "guard/page_line.h"

#include <cstdint>

#include "engine/host_entry_table.h"
#include "gamelog/formatted_text.h"
#include "platform/printed_lines.h"

namespace {
// The longest line the server console takes.
constexpr uint32_t Longest_Console_Line = 255;
}  // namespace

void Page_Seconds_Remaining(int32_t player_id, float seconds_remaining) {
  if (!HostEntries.Run_Console_Command) return;  // a host build without a console entry
  const FormattedText line = Format_String(Line::Page_Seconds_Remaining, player_id, static_cast<double>(seconds_remaining));
  if (!line.Is_Valid() || line.Length() > Longest_Console_Line) return;
  HostEntries.Run_Console_Command(line.Text());
}
