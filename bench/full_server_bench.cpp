/*
 * Measures a simulated server in which every player stays in combat, reporting time per tick, the
 * plug-in's share of the samples, and host allocations. Play gives each measured stretch the same
 * shape. It warms up, then snapshots the event log, host counts, allocator mark and trail lines,
 * then plays under the sampler, and returns a Played. These snapshots make every count cover only
 * the measured stretch, because the event log, host counts and TrackingAllocator are shared by all
 * runs. Report_Full_Server runs one restart, then growth at three sizes, then three hours (plain,
 * trail, messages), and then the other benches.
 */
#include "bench/full_server_bench.h"

#include <cstdio>
#include <vector>

#include "bench/bench_server.h"
#include "bench/bench_timing.h"
#include "bench/combat_messages_bench.h"
#include "bench/combat_trail_bench.h"
#include "bench/page_counts.h"
#include "bench/plugin_sampler.h"
#include "bench/vehicle_hits_bench.h"
#include "tests/sim/event_log.h"
#include "tests/sim/tracking_allocator.h"

namespace sim {

namespace {

// Results of one measured stretch; every field covers only the measured play except warm_up_pages.
struct Played {
  double wall_seconds;
  uint64_t timer_events, restarts, allocations;
  size_t still_live;  // of the blocks allocated during the run
  size_t trail_lines;  // written during the run
  PageCounts warm_up_pages, pages;  // sent before the run, and during it
  double plugin_share;  // of the samples of the game thread
  uint64_t samples;
  // For example, 0.5 s of wall time over 1,000,000 timer events gives 500 ns per tick.
  double Nanoseconds_Per_Tick() const { return wall_seconds * 1e9 / double(timer_events); }
};

// Plays the seconds on a server whose periods all run already, sampled.
Played Play(Server& server, PluginSampler& sampler, double seconds, const std::string& log_prefix) {
  // The index taken before warm-up lets the start pages of each player's first period be counted
  // apart from the measured stretch.
  const size_t events_before_warm_up = Events().size();
  server.Play(Seconds_Between_Hits);  // every player in combat before the measure
  const PageCounts warm_up_pages = Pages_Since(events_before_warm_up);
  const size_t events_before = Events().size();
  // Counts, allocator mark and trail lines are all taken before the sampler and clock start, so
  // reading them adds neither samples nor wall time.
  Reset_Host_Counts();
  const uint64_t mark = TrackingAllocator::Instance().Mark();
  const size_t lines_before = Trail_Lines(log_prefix);
  sampler.Start();
  const double start = Seconds_Now();
  server.Play(seconds);
  // The clock stops before sampler.Stop, so waiting for the sampler thread to end is not timed.
  const double wall = Seconds_Now() - start;
  sampler.Stop();
  TrackingAllocator& memory = TrackingAllocator::Instance();
  // Live_Since(mark) keeps only blocks allocated during the measured play that were not freed by
  // its end.
  return Played{wall,
                Host_Counts().timer_events,
                Host_Counts().restarts,
                memory.Allocations_Since(mark),
                memory.Live_Since(mark).size(),
                Trail_Lines(log_prefix) - lines_before,
                warm_up_pages,
                Pages_Since(events_before),
                sampler.Plugin_Share(),
                sampler.Samples()};
}

// One restart on a player already in combat: what the host allocator handed out for it,
// and what is still live afterwards, by size.
void Report_Restart(const Exports& plugin, const ExtensionLibrary& extension) {
  // One second of play with two players puts them in combat first, so the measure below sees only
  // the restart that Hit(0) causes.
  Server server(plugin, extension, 2);
  server.Play(1.0);
  TrackingAllocator& memory = TrackingAllocator::Instance();
  const uint64_t mark = memory.Mark();
  server.Hit(0);
  const std::vector<Block> live = memory.Live_Since(mark);
  std::printf("host allocations per restart of a combat period: %llu; still live after it: %zu (",
              (unsigned long long)memory.Allocations_Since(mark), live.size());
  // Sizes print comma-separated, such as "(16 bytes, 32 bytes)", or "()" when nothing is left
  // live.
  for (size_t i = 0; i < live.size(); ++i) std::printf("%s%u bytes", i ? ", " : "", live[i].size);
  std::printf(")\n");
}

}  // namespace

void Report_Full_Server(const Exports& plugin, const ExtensionLibrary& extension, HMODULE module,
                        const std::string& game_log_prefix) {
  Report_Restart(plugin, extension);
  // The sampler takes the plug-in image's bounds from module once and is reused by every Play
  // below.
  PluginSampler sampler(module);

  // The growth: the same number of ticks at each size; the median time of three rounds,
  // and the plug-in's share of the samples of all three.
  for (int players : {1, 16, 128}) {
    // 51200 / players simulated seconds keeps player-seconds equal: 51200 s for 1, 3200 s for 16,
    // 400 s for 128.
    std::vector<double> per_tick;
    double samples = 0, in_plugin = 0;
    for (int round = 0; round < 3; ++round) {
      Server server(plugin, extension, players);
      const Played played = Play(server, sampler, 51200.0 / players, game_log_prefix);
      per_tick.push_back(played.Nanoseconds_Per_Tick());
      samples += double(played.samples);
      // Weighting each round's share by its samples pools them: 100 samples at 20 % and 300 at 40
      // % give 140 / 400 = 35 %.
      in_plugin += played.plugin_share * double(played.samples);
    }
    std::printf("players in combat: %3d: %.0f ns of real time per tick, the plug-in's share %.0f %% (of %.0f samples)\n",
                players, Median(per_tick), 100 * in_plugin / samples, samples);
  }

  // A fresh 128-player server, so the hour starts from the same state as the growth rounds.
  Server server(plugin, extension, 128);
  const Played hour = Play(server, sampler, 3600.0, game_log_prefix);
  std::printf(
      "full server, 128 players in combat for one simulated hour: %.2f s of real time, %.2f million ticks per "
      "second, the plug-in's share %.1f %% (of %llu samples); %llu ticks, %llu restarts, %llu host allocations, "
      "of which %zu still live at the end\n",
      hour.wall_seconds, double(hour.timer_events) / hour.wall_seconds / 1e6, 100 * hour.plugin_share,
      (unsigned long long)hour.samples, (unsigned long long)hour.timer_events, (unsigned long long)hour.restarts,
      (unsigned long long)hour.allocations, hour.still_live);

  Server trail_server(plugin, extension, 128, {.combat_trail = true});
  const Played trail_hour = Play(trail_server, sampler, 3600.0, game_log_prefix);
  std::printf(
      "the same hour with the combat trail on: %.2f s of real time (%.2f x the hour above), the plug-in's share "
      "%.1f %%; %llu ticks, %llu restarts, %zu trail lines in the hour (no period ends in it, and restarts write "
      "none), %llu host allocations\n",
      trail_hour.wall_seconds, trail_hour.wall_seconds / hour.wall_seconds, 100 * trail_hour.plugin_share,
      (unsigned long long)trail_hour.timer_events, (unsigned long long)trail_hour.restarts, trail_hour.trail_lines,
      (unsigned long long)trail_hour.allocations);

  Server messages_server(plugin, extension, 128, {.combat_messages = true});
  const Played messages_hour = Play(messages_server, sampler, 3600.0, game_log_prefix);
  // warm_up_pages.in_combat counts the start pages sent during warm-up, which lie outside the
  // measured hour.
  std::printf(
      "the same hour with the combat messages on: %.2f s of real time (%.2f x the hour with both off), the "
      "plug-in's share %.1f %%; %llu ticks, %llu restarts, %zu pages in the hour (no period ends in it, and "
      "restarts page none; the %zu start pages came before it, as each player's first period began), %llu host "
      "allocations\n",
      messages_hour.wall_seconds, messages_hour.wall_seconds / hour.wall_seconds, 100 * messages_hour.plugin_share,
      (unsigned long long)messages_hour.timer_events, (unsigned long long)messages_hour.restarts,
      messages_hour.pages.All(), messages_hour.warm_up_pages.in_combat, (unsigned long long)messages_hour.allocations);

  // These reports build their own servers after the three hours.
  Report_Combat_Trail(plugin, extension, game_log_prefix);
  Report_Combat_Messages(plugin, extension);
  Report_Vehicle_Hits(plugin, extension);
}

}  // namespace sim
