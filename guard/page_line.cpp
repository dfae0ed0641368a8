#include "guard/page_line.h"

#include <cstdint>

#include "engine/host_entry_table.h"
#include "gamelog/formatted_text.h"
#include "platform/printed_lines.h"

namespace {

// The longest line the server console takes.
constexpr uint32_t Longest_Console_Line = 255;

void Send(const FormattedText& line) {
  if (!line.Is_Valid() || line.Length() > Longest_Console_Line) return;
  HostEntries.Run_Console_Command(line.Text());
}

}  // namespace

// Each page is built only on a host build with a console entry.
void Page_Seconds_Remaining(int32_t player_id, float seconds_remaining) {
  if (HostEntries.Run_Console_Command)
    Send(Format_String(Line::Page_Seconds_Remaining, player_id, static_cast<double>(seconds_remaining)));
}

void Page_In_Combat(int32_t player_id, float seconds) {
  if (HostEntries.Run_Console_Command) Send(Format_String(Line::Page_In_Combat, player_id, static_cast<double>(seconds)));
}

void Page_Out_Of_Combat(int32_t player_id) {
  if (HostEntries.Run_Console_Command) Send(Format_String(Line::Page_Out_Of_Combat, player_id));
}
