#include "bench/full_server_bench.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "bench/plugin_sampler.h"
#include "tests/sim/command_table.h"
#include "tests/sim/console_capture.h"
#include "tests/sim/host_world.h"
#include "tests/sim/match.h"
#include "tests/sim/object_commands.h"
#include "tests/sim/script_commands.h"
#include "tests/sim/script_slots.h"
#include "tests/sim/server_files.h"
#include "tests/sim/tracking_allocator.h"
#include "tests/sim/working_directory.h"

namespace sim {

namespace {

constexpr double Step_Seconds = 0.25;  // the match's hits come between steps of this length
constexpr double Seconds_Between_Hits = 4.0;  // per player: half the combat period of 8 s
// The busy hour of the trail: each player is drawn into a fight every 25 to 35 s.
constexpr int Seconds_Between_Fights_Least = 25, Seconds_Between_Fights_Spread = 11;

// The host's side, counted.
uint64_t Timer_Events = 0, Restarts = 0;

// The slots of every event, called straight, without the stack-measuring probe.
uint32_t Call_Slot_Direct(void* script, int position, const uint32_t* a, size_t count) {
  void* f = Slot_Function(script, position);
  if (position == slot::On_Timer_Expired) ++Timer_Events;
  uint32_t answer = 0;
  switch (count) {
    case 0: answer = reinterpret_cast<uint32_t(__attribute__((thiscall)) *)(void*)>(f)(script); break;
    case 1: answer = reinterpret_cast<uint32_t(__attribute__((thiscall)) *)(void*, uint32_t)>(f)(script, a[0]); break;
    case 2:
      answer = reinterpret_cast<uint32_t(__attribute__((thiscall)) *)(void*, uint32_t, uint32_t)>(f)(script, a[0], a[1]);
      break;
    case 3:
      answer = reinterpret_cast<uint32_t(__attribute__((thiscall)) *)(void*, uint32_t, uint32_t, uint32_t)>(f)(
          script, a[0], a[1], a[2]);
      break;
    default:
      answer = reinterpret_cast<uint32_t(__attribute__((thiscall)) *)(void*, uint32_t, uint32_t, uint32_t, uint32_t)>(
          f)(script, a[0], a[1], a[2], a[3]);
  }
  return answer;
}

// The commands of a tick and of a restart, and the soldier's As_Soldier, without the
// checking stubs, which would outweigh the work measured. The rest keep theirs.
void __attribute__((cdecl)) Plain_Start_Timer(GameObjectRecord* object, void* script, float seconds, int32_t number) {
  ScriptHost::Instance().Start_Timer(object, script, seconds, number);
}
void __attribute__((cdecl)) Plain_Attach_Script(GameObjectRecord* object, const char* name, const char* parameters) {
  if (name && std::strcmp(name, "DamagedSetter") == 0) ++Restarts;
  ScriptHost::Instance().Attach(object, name, parameters);
}
void __attribute__((cdecl)) Plain_Destroy_Request(void* script) { ScriptHost::Instance().Request_Destroy(script); }
void* __attribute__((thiscall)) Plain_As_Soldier(GameObjectRecord* self) { return self->Soldier.get(); }

// A tiny generator, so that every run plays the same match.
struct Dice {
  uint32_t state = 12345;
  uint32_t Next(uint32_t below) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % below;
  }
};

// A started plug-in on a fresh world with players spawned, the n-th on team (n + 1) % 2, so
// that a lone player is on the other side from a turret, which counts as team 0. Their ids
// are spread as on a server that has run for days.
class Server {
 public:
  // trail: a level load after start reads a settings file of the 8-second period with
  // CombatTrail=1 (true) or 0.
  Server(const Exports& plugin, const ExtensionLibrary& extension, int players, bool trail = false) : plugin_(plugin) {
    HostWorld::Instance().Clear();
    HostWorld::Instance().Set_Object_Observer([&extension](GameObjectRecord& object) { extension.Object_Created(&object); });
    Install_Script_Commands(table_);
    table_.Set(object_word::Get_Object_ID, reinterpret_cast<const void*>(&Get_Object_ID));
    table_.Set(script_word::Start_Timer, reinterpret_cast<const void*>(&Plain_Start_Timer));
    table_.Set(script_word::Attach_Script, reinterpret_cast<const void*>(&Plain_Attach_Script));
    ScriptHost& host = ScriptHost::Instance();
    host.Reset(plugin.Create_Script);
    host.Add_Host_Own_Script("MDB_SSGM_Block_Refill");
    host.Set_Logging(false);
    host.Set_Slot_Caller(&Call_Slot_Direct);
    void* location = &table_;
    ConsoleCapture console;
    plugin.Set_Script_Commands(&location);
    console.Finish();
    plugin.Set_Request_Destroy_Func(reinterpret_cast<void*>(&Plain_Destroy_Request));
    Write_File("Brakewater.ini", std::string("[General]\nTimeBeforeRefillIsAllowed=8\nCombatTrail=") + (trail ? "1" : "0") + "\n");
    ConsoleCapture level_load;
    plugin.SSGM_Level_Loaded_Hook();
    level_load.Finish();
    for (int n = 0; n < players; ++n) soldiers_.push_back(&Plain(match_.Spawn(Player_Id(n), Team(n))));
    // With one player, a turret of the other side does the shooting.
    if (players == 1) turret_ = &match_.Thing();
  }
  ~Server() {
    ScriptHost::Instance().Remove_All_Objects();
    ConsoleCapture console;
    plugin_.SSGM_Plugin_Unload();
    console.Finish();
    ScriptHost::Instance().Reset(nullptr);
    HostWorld::Instance().Set_Object_Observer(nullptr);
    HostWorld::Instance().Clear();
  }

  // An enemy on foot hits the victim, leaving it between 10 and 99 health: a new period.
  void Hit(int victim) {
    GameObjectRecord* damager = turret_;
    if (!damager) {
      int enemy = int(dice_.Next(uint32_t(soldiers_.size())));
      if (enemy % 2 == victim % 2) enemy = (enemy + 1) % int(soldiers_.size());
      damager = soldiers_[enemy];
    }
    match_.Hit(*soldiers_[victim], damager, float(10 + dice_.Next(90)), float(dice_.Next(100)));
  }

  // Simulated seconds of continuous combat: every player hit once every few seconds.
  void Play(double seconds) {
    const int players = int(soldiers_.size());
    const int steps = int(seconds / Step_Seconds);
    const double hits_per_step = players * Step_Seconds / Seconds_Between_Hits;
    double owed = 0;
    int next_victim = 0;
    for (int step = 0; step < steps; ++step) {
      for (owed += hits_per_step; owed >= 1; owed -= 1) {
        Hit(next_victim);
        next_victim = (next_victim + 1) % players;
      }
      match_.Advance(Step_Seconds);
    }
  }

  // Simulated seconds of fights that start and end, so that the trail writes its lines: each
  // player in turn is drawn into a fight every 25 to 35 s. An enemy on foot hits him one to
  // three times, one or two seconds apart (the first hit starts his period, the others
  // restart it); two seconds after the last hit he is killed and respawns at once (one fight
  // in four), or switches to a free character (one in four), or nothing happens and his
  // period runs out 8 s after the last hit, long before his next fight. Answers the fights.
  uint64_t Play_Fights(double seconds) {
    enum class Phase { Waiting, Hit, Outcome };
    struct Plan {
      double next = 0;  // when the next phase comes
      Phase phase = Phase::Waiting;
      double fight_started = 0;
      int hits_left = 0;
      int outcome = 0;  // 0: killed, 1: a free switch, else the period runs out
    };
    const int players = int(soldiers_.size());
    std::vector<Plan> plans(static_cast<size_t>(players));
    for (int n = 0; n < players; ++n) plans[size_t(n)].next = Seconds_Between_Fights_Least * double(n) / players;
    uint64_t fights = 0;
    const int steps = int(seconds / Step_Seconds);
    for (int step = 0; step < steps; ++step) {
      const double now = step * Step_Seconds;
      for (int n = 0; n < players; ++n) {
        Plan& plan = plans[size_t(n)];
        if (plan.next > now) continue;
        GameObjectRecord*& soldier = soldiers_[size_t(n)];
        switch (plan.phase) {
          case Phase::Waiting:
            ++fights;
            plan.fight_started = now;
            plan.hits_left = 1 + int(dice_.Next(3));
            plan.outcome = int(dice_.Next(4));
            plan.phase = Phase::Hit;
            [[fallthrough]];
          case Phase::Hit:
            Hit(n);
            if (--plan.hits_left > 0) {
              plan.next = now + 1 + dice_.Next(2);
            } else {
              plan.next = now + 2;
              plan.phase = Phase::Outcome;
            }
            break;
          case Phase::Outcome:
            if (plan.outcome == 0) {
              match_.Kill(*soldier, nullptr);
              match_.Remove(*soldier);
              soldier = &Plain(match_.Spawn(Player_Id(n), Team(n)));
            } else if (plan.outcome == 1) {
              soldier = &Plain(match_.Switch(*soldier, SwitchOrder::NewFirst, "free"));
            }
            plan.next = plan.fight_started + Seconds_Between_Fights_Least + dice_.Next(Seconds_Between_Fights_Spread);
            plan.phase = Phase::Waiting;
            break;
        }
      }
      match_.Advance(Step_Seconds);
    }
    return fights;
  }

  int Players() const { return int(soldiers_.size()); }
  GameObjectRecord& Soldier(int n) { return *soldiers_[size_t(n)]; }
  Match& The_Match() { return match_; }

 private:
  static int32_t Player_Id(int n) { return 1000 + 131 * n; }
  static int32_t Team(int n) { return (n + 1) % 2; }
  // The soldier's virtual functions without the checking stubs.
  GameObjectRecord& Plain(GameObjectRecord& soldier) {
    if (!plain_virtuals_[0]) {
      std::copy(soldier.VirtualTable, soldier.VirtualTable + GameObjectRecord::VirtualSlots, plain_virtuals_);
      plain_virtuals_[GameObjectRecord::AsSoldierSlot] = reinterpret_cast<void*>(&Plain_As_Soldier);
    }
    soldier.VirtualTable = plain_virtuals_;
    return soldier;
  }

  const Exports& plugin_;
  CommandTableRecord table_;
  Match match_;
  std::vector<GameObjectRecord*> soldiers_;
  GameObjectRecord* turret_ = nullptr;
  void* plain_virtuals_[GameObjectRecord::VirtualSlots] = {};
  Dice dice_;
};

struct Played {
  double wall_seconds;
  uint64_t timer_events, restarts, allocations;
  size_t still_live;  // of the blocks allocated during the run
  size_t trail_lines;  // written during the run
  double plugin_share;  // of the samples of the game thread
  uint64_t samples;
  double Nanoseconds_Per_Tick() const { return wall_seconds * 1e9 / double(timer_events); }
};

// The prefix of the framework's game log, where the trail writes.
std::string Log_Prefix;

// The combat trail's lines in the game log so far.
size_t Trail_Lines() {
  const std::string log = Game_Log(Log_Prefix);
  size_t lines = 0;
  for (size_t at = log.find(" _COMBATTRAIL "); at != std::string::npos; at = log.find(" _COMBATTRAIL ", at + 1)) ++lines;
  return lines;
}

// Plays the seconds on a server whose periods all run already, sampled.
Played Play(Server& server, PluginSampler& sampler, double seconds) {
  server.Play(Seconds_Between_Hits);  // every player in combat before the measure
  Timer_Events = Restarts = 0;
  const uint64_t mark = TrackingAllocator::Instance().Mark();
  const size_t lines_before = Trail_Lines();
  sampler.Start();
  const double start = Seconds_Now();
  server.Play(seconds);
  const double wall = Seconds_Now() - start;
  sampler.Stop();
  TrackingAllocator& memory = TrackingAllocator::Instance();
  return Played{wall,
                Timer_Events,
                Restarts,
                memory.Allocations_Since(mark),
                memory.Live_Since(mark).size(),
                Trail_Lines() - lines_before,
                sampler.Plugin_Share(),
                sampler.Samples()};
}

// One restart on a player already in combat: what the host allocator handed out for it,
// and what is still live afterwards, by size.
void Report_Restart(const Exports& plugin, const ExtensionLibrary& extension) {
  Server server(plugin, extension, 2);
  server.Play(1.0);
  TrackingAllocator& memory = TrackingAllocator::Instance();
  const uint64_t mark = memory.Mark();
  server.Hit(0);
  const std::vector<Block> live = memory.Live_Since(mark);
  std::printf("host allocations per restart of a combat period: %llu; still live after it: %zu (",
              (unsigned long long)memory.Allocations_Since(mark), live.size());
  for (size_t i = 0; i < live.size(); ++i) std::printf("%s%u bytes", i ? ", " : "", live[i].size);
  std::printf(")\n");
}

// One start and one end of a combat period (a hit from an enemy on foot, then the victim's
// death): two trail lines with the trail on, none with it off. Median time of the pair.
double Start_And_End_Seconds(const Exports& plugin, const ExtensionLibrary& extension, bool trail) {
  Server server(plugin, extension, 2, trail);
  GameObjectRecord& victim = server.Soldier(0);
  GameObjectRecord& enemy = server.Soldier(1);
  return Median_Seconds(
      [&] {
        server.The_Match().Hit(victim, &enemy, 50, 50);
        server.The_Match().Kill(victim, &enemy);
      },
      [] {}, 200);
}

void Report_Trail_Line(const Exports& plugin, const ExtensionLibrary& extension) {
  const double off = Start_And_End_Seconds(plugin, extension, false);
  const size_t lines_before = Trail_Lines();
  const double on = Start_And_End_Seconds(plugin, extension, true);
  const size_t lines = Trail_Lines() - lines_before;
  // Host allocations of an end (the death of a soldier in combat), with the trail on and off.
  uint64_t end_allocations[2] = {};
  for (const bool trail : {false, true}) {
    Server server(plugin, extension, 2, trail);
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

// What the trail adds to the game log in a busy hour: 128 players in fights that start and
// end (Server::Play_Fights).
void Report_Busy_Trail_Hour(const Exports& plugin, const ExtensionLibrary& extension) {
  Server server(plugin, extension, 128, true);
  const size_t before = Game_Log(Log_Prefix).size();
  const uint64_t fights = server.Play_Fights(3600.0);
  const std::string written = Game_Log(Log_Prefix).substr(before);
  const size_t starts = Trail_Lines_Of(written, "start "), switches = Trail_Lines_Of(written, "switch "),
               ends = Trail_Lines_Of(written, "end "), lines = starts + switches + ends;
  std::printf(
      "combat trail in a busy hour: 128 players, each in a fight every 25 to 35 s (one to three hits, then one "
      "fight in four a death, one in four a free switch), one simulated hour: %llu fights, %zu trail lines (%zu "
      "starts, %zu switches, %zu ends), %zu bytes added to the game log (%.0f bytes a line)\n",
      (unsigned long long)fights, lines, starts, switches, ends, written.size(),
      lines ? double(written.size()) / double(lines) : 0.0);
}

}  // namespace

void Report_Combat_Trail(const Exports& plugin, const ExtensionLibrary& extension, const std::string& game_log_prefix) {
  Log_Prefix = game_log_prefix;
  Report_Trail_Line(plugin, extension);
  Report_Busy_Trail_Hour(plugin, extension);
}

void Report_Full_Server(const Exports& plugin, const ExtensionLibrary& extension, HMODULE module,
                        const std::string& game_log_prefix) {
  Log_Prefix = game_log_prefix;
  Report_Restart(plugin, extension);
  PluginSampler sampler(module);

  // The growth: the same number of ticks at each size; the median time of three rounds,
  // and the plug-in's share of the samples of all three.
  for (int players : {1, 16, 128}) {
    std::vector<double> per_tick;
    double samples = 0, in_plugin = 0;
    for (int round = 0; round < 3; ++round) {
      Server server(plugin, extension, players);
      const Played played = Play(server, sampler, 51200.0 / players);
      per_tick.push_back(played.Nanoseconds_Per_Tick());
      samples += double(played.samples);
      in_plugin += played.plugin_share * double(played.samples);
    }
    std::printf("players in combat: %3d: %.0f ns of real time per tick, the plug-in's share %.0f %% (of %.0f samples)\n",
                players, Median(per_tick), 100 * in_plugin / samples, samples);
  }

  Server server(plugin, extension, 128);
  const Played hour = Play(server, sampler, 3600.0);
  std::printf(
      "full server, 128 players in combat for one simulated hour: %.2f s of real time, %.2f million ticks per "
      "second, the plug-in's share %.1f %% (of %llu samples); %llu ticks, %llu restarts, %llu host allocations, "
      "of which %zu still live at the end\n",
      hour.wall_seconds, double(hour.timer_events) / hour.wall_seconds / 1e6, 100 * hour.plugin_share,
      (unsigned long long)hour.samples, (unsigned long long)hour.timer_events, (unsigned long long)hour.restarts,
      (unsigned long long)hour.allocations, hour.still_live);

  Server trail_server(plugin, extension, 128, true);
  const Played trail_hour = Play(trail_server, sampler, 3600.0);
  std::printf(
      "the same hour with the combat trail on: %.2f s of real time (%.2f x the hour above), the plug-in's share "
      "%.1f %%; %llu ticks, %llu restarts, %zu trail lines in the hour (no period ends in it, and restarts write "
      "none), %llu host allocations\n",
      trail_hour.wall_seconds, trail_hour.wall_seconds / hour.wall_seconds, 100 * trail_hour.plugin_share,
      (unsigned long long)trail_hour.timer_events, (unsigned long long)trail_hour.restarts, trail_hour.trail_lines,
      (unsigned long long)trail_hour.allocations);
  Report_Combat_Trail(plugin, extension, game_log_prefix);
}

}  // namespace sim
