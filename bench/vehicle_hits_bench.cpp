#include "bench/vehicle_hits_bench.h"

#include <cstdio>

#include "bench/bench_server.h"

namespace sim {

namespace {

// The busy hour with one fight in three from a tank, the pages on, and the key as given.
BusyHour Play_Vehicle_Hour(const Exports& plugin, const ExtensionLibrary& extension, bool from_vehicles) {
  return Play_Busy_Hour(plugin, extension, {.combat_messages = true, .combat_from_vehicles = from_vehicles}, true);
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
  const BusyHour off = Play_Vehicle_Hour(plugin, extension, false);
  const BusyHour on = Play_Vehicle_Hour(plugin, extension, true);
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
