#include "bench/vehicle_hits_bench.h"

#include <cstdio>

#include "bench/bench_server.h"
#include "bench/bench_timing.h"
#include "bench/page_counts.h"
#include "tests/sim/event_log.h"

namespace sim {

namespace {

constexpr int Busy_Players = 128;

struct BusyHour {
  double wall_seconds;
  Fights played;
  PageCounts pages;
};

BusyHour Play_Busy_Hour(const Exports& plugin, const ExtensionLibrary& extension, bool from_vehicles) {
  Server server(plugin, extension, Busy_Players, {.combat_messages = true, .combat_from_vehicles = from_vehicles});
  const size_t events_before = Events().size();
  const double start = Seconds_Now();
  const Fights played = server.Play_Fights(3600.0, true);
  const double wall = Seconds_Now() - start;
  return BusyHour{wall, played, Pages_Since(events_before)};
}

// Each period that starts from out of combat pages its player once ("in combat"), so those
// pages count the periods; a restart starts none.
void Print_Hour(const char* label, const BusyHour& hour) {
  const double per_player_minute = Busy_Players * 60.0;
  std::printf(
      "  %s: %.2f s of real time; %zu periods started (%.3f per player per minute), %zu pages (%.3f per player per "
      "minute: %zu in combat, %zu out of combat, %zu switch pages)\n",
      label, hour.wall_seconds, hour.pages.in_combat, double(hour.pages.in_combat) / per_player_minute,
      hour.pages.All(), double(hour.pages.All()) / per_player_minute, hour.pages.in_combat, hour.pages.out_of_combat,
      hour.pages.switched);
}

}  // namespace

void Report_Vehicle_Hits(const Exports& plugin, const ExtensionLibrary& extension) {
  const BusyHour off = Play_Busy_Hour(plugin, extension, false);
  const BusyHour on = Play_Busy_Hour(plugin, extension, true);
  std::printf(
      "hits from vehicles in a busy hour: %d players, each in a fight every 25 to 35 s (one to three hits, one fight "
      "in three from an enemy in a tank; then one fight in four a death, one in four a free switch, else the period "
      "runs out), CombatMessages=1, one simulated hour: %llu fights\n",
      Busy_Players, (unsigned long long)on.played.fights);
  Print_Hour("CombatFromVehicles=0", off);
  Print_Hour("CombatFromVehicles=1", on);
  std::printf("  with the key on: %.2f x the periods, %.2f x the pages, %.2f x the real time of the hour with it off\n",
              double(on.pages.in_combat) / double(off.pages.in_combat), double(on.pages.All()) / double(off.pages.All()),
              on.wall_seconds / off.wall_seconds);
}

}  // namespace sim
