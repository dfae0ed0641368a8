#pragma once
#include <cstdint>
#include <vector>

#include "bench/page_counts.h"
#include "tests/sim/command_table.h"
#include "tests/sim/extension_library.h"
#include "tests/sim/game_object.h"
#include "tests/sim/loaded_plugin.h"
#include "tests/sim/match.h"

// The simulated server of the full-server benchmarks: a started plug-in on a fresh world,
// the script host on its fast path (no event log, slots called straight, the commands of a
// tick and a restart without checking stubs), and its players in play.
namespace sim {

// The seconds between the match's steps; hits and other moves come between them.
inline constexpr double Step_Seconds = 0.25;
// In continuous combat (Server::Play), the seconds between two hits on a player: half the
// combat period, so that no period runs out.
inline constexpr double Seconds_Between_Hits = 4.0;

// What the host counted since the last Reset_Host_Counts: timer events delivered, and
// countdowns attached (the restarts of combat periods).
struct HostCounts {
  uint64_t timer_events = 0, restarts = 0;
};
const HostCounts& Host_Counts();
void Reset_Host_Counts();

// The keys of Brakewater.ini that the level load after start reads, beside the period of
// 8 seconds: each written as 1 or 0.
struct ServerSettings {
  bool combat_trail = false;
  bool combat_messages = false;
  bool combat_from_vehicles = false;
};

// The busy play of Server::Play_Fights: its fights, and the seconds of fighting in them,
// each from the fight's first hit to its period's end (the death, or the period's run-out
// after the last hit), as far as that lies within the seconds played.
struct Fights {
  uint64_t fights = 0;
  double fighting_seconds = 0;
};

// A started plug-in on a fresh world with players spawned, the n-th on team (n + 1) % 2, so
// that a lone player is on the other side from a turret, which counts as team 0. Their ids
// are spread as on a server that has run for days.
class Server {
 public:
  Server(const Exports& plugin, const ExtensionLibrary& extension, int players, ServerSettings settings = {});
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // An enemy hits the victim, leaving it between 10 and 99 health: on foot, a new period;
  // from_vehicle: from a tank, a new period only with CombatFromVehicles=1.
  void Hit(int victim, bool from_vehicle = false);
  // Simulated seconds of continuous combat: every player hit once every few seconds.
  void Play(double seconds);
  // Simulated seconds of fights that start and end: each player in turn is drawn into a
  // fight every 25 to 35 s. An enemy on foot hits him one to three times, one or two
  // seconds apart (the first hit starts his period, the others restart it); two seconds
  // after the last hit he is killed and respawns at once (one fight in four), or switches
  // to a free character (one in four), or nothing happens and his period runs out 8 s after
  // the last hit, long before his next fight. some_from_vehicles: one fight in three is
  // fought by an enemy in a tank, every hit of it from the tank (the other fights, and the
  // match without it, stay as they are).
  Fights Play_Fights(double seconds, bool some_from_vehicles = false);

  int Players() const { return int(soldiers_.size()); }
  GameObjectRecord& Soldier(int n) { return *soldiers_[size_t(n)]; }
  Match& The_Match() { return match_; }

 private:
  // A tiny generator, so that every run plays the same match.
  struct Dice {
    uint32_t state = 12345;
    uint32_t Next(uint32_t below) {
      state = state * 1664525u + 1013904223u;
      return (state >> 8) % below;
    }
  };

  static int32_t Player_Id(int n) { return 1000 + 131 * n; }
  static int32_t Team(int n) { return (n + 1) % 2; }
  // The soldier's virtual functions without the checking stubs.
  GameObjectRecord& Plain(GameObjectRecord& soldier);

  const Exports& plugin_;
  CommandTableRecord table_;
  Match match_;
  std::vector<GameObjectRecord*> soldiers_;
  GameObjectRecord* turret_ = nullptr;
  GameObjectRecord* tank_ = nullptr;  // made at the first hit from a vehicle
  void* plain_virtuals_[GameObjectRecord::VirtualSlots] = {};
  Dice dice_;
};

// The busy hour of the combat messages' and the vehicle hits' figures: Server::Play_Fights
// for one simulated hour on a server of Busy_Players with these settings, timed, with the
// pages it sent.
inline constexpr int Busy_Players = 128;
struct BusyHour {
  double wall_seconds;
  Fights played;
  PageCounts pages;
};
BusyHour Play_Busy_Hour(const Exports& plugin, const ExtensionLibrary& extension, ServerSettings settings,
                        bool some_from_vehicles = false);

// One start and one end of a combat period on a server of two players (an enemy on foot
// hits the first, then kills him): the median time of the pair, over 15 rounds of 200.
inline constexpr int Start_And_End_Rounds = 15, Start_And_End_Pairs_Per_Round = 200;
double Start_And_End_Seconds(const Exports& plugin, const ExtensionLibrary& extension, ServerSettings settings);

}  // namespace sim
