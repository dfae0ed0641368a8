#include "bench/combat_trail_bench.h"

#include <cstdio>
#include <cstring>

#include "bench/bench_server.h"
#include "tests/sim/server_files.h"
#include "tests/sim/tracking_allocator.h"

namespace sim {

namespace {

// The trail's lines of each kind in a stretch of the game log.
size_t Trail_Lines_Of(const std::string& log, const char* kind) {
  const std::string marker = std::string(" _COMBATTRAIL player=");
  size_t lines = 0;
  for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
    const size_t event = log.find(' ', at + marker.size());
    if (event != std::string::npos && log.compare(event + 1, std::strlen(kind), kind) == 0) ++lines;
  }
  return lines;
}

void Report_Trail_Line(const Exports& plugin, const ExtensionLibrary& extension, const std::string& log_prefix) {
  // A start and an end: two trail lines with the trail on, none with it off. The server's
  // level load before them writes the trail's level line, which is not one of them.
  const double off = Start_And_End_Seconds(plugin, extension, {.combat_trail = false});
  const size_t log_before = Game_Log(log_prefix).size();
  const double on = Start_And_End_Seconds(plugin, extension, {.combat_trail = true});
  const std::string written = Game_Log(log_prefix).substr(log_before);
  const size_t lines = Trail_Lines_Of(written, "start ") + Trail_Lines_Of(written, "end ");
  // Host allocations of an end (the death of a soldier in combat), with the trail on and off.
  uint64_t end_allocations[2] = {};
  for (const bool trail : {false, true}) {
    Server server(plugin, extension, 2, {.combat_trail = trail});
    server.The_Match().Hit(server.Soldier(0), &server.Soldier(1), 50, 50);
    const uint64_t mark = TrackingAllocator::Instance().Mark();
    server.The_Match().Kill(server.Soldier(0), &server.Soldier(1));
    end_allocations[trail] = TrackingAllocator::Instance().Allocations_Since(mark);
  }
  const uint64_t allocations = end_allocations[1] - end_allocations[0];
  std::printf(
      "combat trail: one line (a period's start or end) costs %.1f us: a start and an end take %.1f us with the "
      "trail on, %.1f us off (%zu lines written); host allocations per line: %llu, given back at once\n",
      (on - off) / 2 * 1e6, on * 1e6, off * 1e6, lines, (unsigned long long)allocations);
}

// What the trail adds to the game log in a busy hour: 128 players in fights that start and
// end (Server::Play_Fights).
void Report_Busy_Trail_Hour(const Exports& plugin, const ExtensionLibrary& extension, const std::string& log_prefix) {
  Server server(plugin, extension, 128, {.combat_trail = true});
  const size_t before = Game_Log(log_prefix).size();
  const Fights played = server.Play_Fights(3600.0);
  const std::string written = Game_Log(log_prefix).substr(before);
  const size_t starts = Trail_Lines_Of(written, "start "), switches = Trail_Lines_Of(written, "switch "),
               ends = Trail_Lines_Of(written, "end "), lines = starts + switches + ends;
  std::printf(
      "combat trail in a busy hour: 128 players, each in a fight every 25 to 35 s (one to three hits, then one "
      "fight in four a death, one in four a free switch), one simulated hour: %llu fights, %zu trail lines (%zu "
      "starts, %zu switches, %zu ends), %zu bytes added to the game log (%.0f bytes a line)\n",
      (unsigned long long)played.fights, lines, starts, switches, ends, written.size(),
      lines ? double(written.size()) / double(lines) : 0.0);
}

}  // namespace

size_t Trail_Lines(const std::string& game_log_prefix) {
  const std::string log = Game_Log(game_log_prefix);
  size_t lines = 0;
  for (size_t at = log.find(" _COMBATTRAIL "); at != std::string::npos; at = log.find(" _COMBATTRAIL ", at + 1)) ++lines;
  return lines;
}

void Report_Combat_Trail(const Exports& plugin, const ExtensionLibrary& extension, const std::string& game_log_prefix) {
  Report_Trail_Line(plugin, extension, game_log_prefix);
  Report_Busy_Trail_Hour(plugin, extension, game_log_prefix);
}

}  // namespace sim
