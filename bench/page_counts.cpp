/*
 * Counts the plug-in's pages in the simulator's event log by kind. It matches each logged page
 * against the fixed text of the page formats. That text comes at compile time from the same format
 * strings the plug-in prints, so a changed format changes what is matched.
 */
#include "bench/page_counts.h"

#include <string>
#include <string_view>

#include "platform/printed_lines.h"
#include "tests/sim/event_log.h"

namespace sim {

namespace {

constexpr std::string_view Page_Command = "ppage %d ";
// Page_Text relies on this prefix to strip the command and the id placeholder.
static_assert(std::string_view(Line::Page_In_Combat).starts_with(Page_Command) &&
                  std::string_view(Line::Page_Out_Of_Combat).starts_with(Page_Command) &&
                  std::string_view(Line::Page_Seconds_Remaining).starts_with(Page_Command),
              "a page is the page command, the player id and the text");

// A page's fixed text after its player id, up to its first number.
constexpr std::string_view Page_Text(std::string_view format) {
  format.remove_prefix(Page_Command.size());
  // Cuts at the first '%'; with no '%', npos makes substr keep the whole rest of the format.
  return format.substr(0, format.find('%'));
}

// "console: ppage <id> <text>": true when the event is a page whose text begins so.
bool Is_Page(const std::string& event, std::string_view text) {
  constexpr std::string_view logged = "console: ppage ";
  // Any event without the logged page prefix is rejected before the id is searched for.
  if (event.compare(0, logged.size(), logged) != 0) return false;
  const size_t id_end = event.find(' ', logged.size());
  // The id is skipped up to its next space, and the text must follow right after it; an event
  // ending early fails the length-checked compare.
  return id_end != std::string::npos && event.compare(id_end + 1, text.size(), text) == 0;
}

}  // namespace

// An event_index at or past the end of the log gives all-zero counts.
PageCounts Pages_Since(size_t event_index) {
  constexpr std::string_view in_combat = Page_Text(Line::Page_In_Combat),
                             out_of_combat = Page_Text(Line::Page_Out_Of_Combat),
                             switched = Page_Text(Line::Page_Seconds_Remaining);
  PageCounts pages;
  const std::vector<std::string>& events = Events();
  for (size_t i = event_index; i < events.size(); ++i) {
    // Each event counts once, under the first kind it matches, in this order.
    if (Is_Page(events[i], in_combat))
      ++pages.in_combat;
    else if (Is_Page(events[i], out_of_combat))
      ++pages.out_of_combat;
    else if (Is_Page(events[i], switched))
      ++pages.switched;
  }
  return pages;
}

}  // namespace sim
