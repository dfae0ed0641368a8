#include "bench/combat_messages_bench.h"

#include <cstdio>

#include "bench/bench_server.h"
#include "bench/page_counts.h"
#include "tests/sim/event_log.h"
#include "tests/sim/tracking_allocator.h"

namespace sim {

namespace {

// A period's start and its end by death send one page with the pages on (the start's),
// none off: the page's cost is the difference of the pair's time.
void Report_Page(const Exports& plugin, const ExtensionLibrary& extension) {
  const double off = Start_And_End_Seconds(plugin, extension, {.combat_messages = false});
  const size_t events_before = Events().size();
  const double on = Start_And_End_Seconds(plugin, extension, {.combat_messages = true});
  const PageCounts pages = Pages_Since(events_before);
  // Host allocations of a start (an enemy's hit on a soldier out of combat), on and off,
  // and the blocks of them still live after it.
  uint64_t allocations[2] = {};
  size_t live[2] = {};
  for (const bool messages : {false, true}) {
    Server server(plugin, extension, 2, {.combat_messages = messages});
    const uint64_t mark = TrackingAllocator::Instance().Mark();
    server.The_Match().Hit(server.Soldier(0), &server.Soldier(1), 50, 50);
    allocations[messages] = TrackingAllocator::Instance().Allocations_Since(mark);
    live[messages] = TrackingAllocator::Instance().Live_Since(mark).size();
  }
  std::printf(
      "combat messages: one page costs %.1f us: a period's start and its end by death take %.1f us with the pages "
      "on (one page, the start's), %.1f us off (%zu pages in %d pairs: %zu at a start, %zu at an end); host "
      "allocations per page: %llu, given back at once (%lld more blocks live after a start than with the pages off)\n",
      (on - off) * 1e6, on * 1e6, off * 1e6, pages.All(),
      Start_And_End_Rounds * Start_And_End_Pairs_Per_Round, pages.in_combat, pages.out_of_combat,
      (unsigned long long)(allocations[1] - allocations[0]), (long long)live[1] - (long long)live[0]);
}

// The pages of the hour, and the combat messages' pages per player per minute of fighting
// and per minute of the hour.
void Print_Pages(const BusyHour& hour) {
  std::printf(
      "%zu pages: %zu in combat, %zu out of combat, %zu switch pages; the combat messages' pages per player per "
      "minute of fighting: %.2f, per player per minute of the hour: %.2f\n",
      hour.pages.All(), hour.pages.in_combat, hour.pages.out_of_combat, hour.pages.switched,
      double(hour.pages.Messages()) / (hour.played.fighting_seconds / 60),
      double(hour.pages.Messages()) / Busy_Players / 60);
}

// A busy hour with the pages off, then on: 128 players in fights that start and end
// (Server::Play_Fights). The same match both times.
void Report_Busy_Hour(const Exports& plugin, const ExtensionLibrary& extension) {
  const BusyHour off = Play_Busy_Hour(plugin, extension, {.combat_messages = false});
  const BusyHour on = Play_Busy_Hour(plugin, extension, {.combat_messages = true});
  std::printf(
      "combat messages in a busy hour: %d players, each in a fight every 25 to 35 s (one to three hits, then one "
      "fight in four a death, one in four a free switch, else the period runs out), one simulated hour: %llu "
      "fights, %.1f minutes of fighting (from a fight's first hit to its period's end: the death, or 8 s after "
      "the last hit), %.1f s a fight\n",
      Busy_Players, (unsigned long long)on.played.fights, on.played.fighting_seconds / 60,
      on.played.fighting_seconds / double(on.played.fights));
  std::printf("  pages off: %.2f s of real time; ", off.wall_seconds);
  Print_Pages(off);
  std::printf("  pages on: %.2f s of real time (%.2f x the hour with the pages off); ", on.wall_seconds,
              on.wall_seconds / off.wall_seconds);
  Print_Pages(on);
}

}  // namespace

void Report_Combat_Messages(const Exports& plugin, const ExtensionLibrary& extension) {
  Report_Page(plugin, extension);
  Report_Busy_Hour(plugin, extension);
}

}  // namespace sim
