/*
 * Runs the plug-in on a simulated server for the full-server benchmarks. The Server constructor
 * clears the shared host world, installs the script commands with plain Get_Object_ID, Start_Timer
 * and Attach_Script, points the script host at Call_Slot_Direct, starts the plug-in, writes
 * Brakewater.ini and runs the level load before spawning players; the destructor undoes this in
 * reverse. Play and Play_Fights drive hits through Hit and advance the match in steps of
 * Step_Seconds, drawing every choice from the fixed-seed dice. Counted is file-wide state, bumped
 * by the slot caller and the attach command and read through Host_Counts.
 */
#include "bench/bench_server.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "bench/bench_timing.h"
#include "tests/sim/console_capture.h"
#include "tests/sim/event_log.h"
#include "tests/sim/host_world.h"
#include "tests/sim/object_commands.h"
#include "tests/sim/script_commands.h"
#include "tests/sim/script_slots.h"
#include "tests/sim/working_directory.h"

namespace sim {

namespace {

// Written into Brakewater.ini as TimeBeforeRefillIsAllowed, and used by Play_Fights as the run-out
// of a period after its last hit.
constexpr int Period_Seconds = 8;             // the combat period every level load reads
// The busy play: each player is drawn into a fight every 25 to 35 s.
constexpr int Seconds_Between_Fights_Least = 25, Seconds_Between_Fights_Spread = 11;

// No Server resets it, so counts add up across servers until Reset_Host_Counts.
HostCounts Counted;

// The slots of every event, called straight, without the stack-measuring probe.
uint32_t Call_Slot_Direct(void* script, int position, const uint32_t* a, size_t count) {
  void* f = Slot_Function(script, position);
  // Only timer events are counted; every other slot is called uncounted.
  if (position == slot::On_Timer_Expired) ++Counted.timer_events;
  uint32_t answer = 0;
  // The count picks a thiscall signature with that many 32-bit words after the script; any count
  // above three passes exactly four, so a must hold four words.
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
  // A null name is passed on to the host uncounted.
  if (name && std::strcmp(name, "DamagedSetter") == 0) ++Counted.restarts;
  ScriptHost::Instance().Attach(object, name, parameters);
}
void __attribute__((cdecl)) Plain_Destroy_Request(void* script) { ScriptHost::Instance().Request_Destroy(script); }
// Returns the soldier part held by the object, with no checking stub in between.
void* __attribute__((thiscall)) Plain_As_Soldier(GameObjectRecord* self) { return self->Soldier.get(); }

const char* On_Off(bool on) { return on ? "1" : "0"; }

}  // namespace

const HostCounts& Host_Counts() { return Counted; }
void Reset_Host_Counts() { Counted = HostCounts{}; }

// The observer captures extension by reference, so the extension must outlive this Server.
Server::Server(const Exports& plugin, const ExtensionLibrary& extension, int players, ServerSettings settings)
    : plugin_(plugin) {
  // The host world is shared, so this discards anything a previous Server left in it.
  HostWorld::Instance().Clear();
  HostWorld::Instance().Set_Object_Observer([&extension](GameObjectRecord& object) { extension.Object_Created(&object); });
  Install_Script_Commands(table_);
  // Set after Install_Script_Commands, so these plain functions replace whatever it put at those
  // words.
  table_.Set(object_word::Get_Object_ID, reinterpret_cast<const void*>(&Get_Object_ID));
  table_.Set(script_word::Start_Timer, reinterpret_cast<const void*>(&Plain_Start_Timer));
  table_.Set(script_word::Attach_Script, reinterpret_cast<const void*>(&Plain_Attach_Script));
  ScriptHost& host = ScriptHost::Instance();
  host.Reset(plugin.Create_Script);
  host.Add_Host_Own_Script("MDB_SSGM_Block_Refill");
  host.Set_Logging(false);
  host.Set_Slot_Caller(&Call_Slot_Direct);
  // The plug-in is given the address of a pointer to the table.
  void* location = &table_;
  ConsoleCapture console;
  plugin.Set_Script_Commands(&location);
  console.Finish();
  plugin.Set_Request_Destroy_Func(reinterpret_cast<void*>(&Plain_Destroy_Request));
  // Written before the level load, which reads it.
  Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=" + std::to_string(Period_Seconds) +
                                   "\nCombatTrail=" + On_Off(settings.combat_trail) +
                                   "\nCombatMessages=" + On_Off(settings.combat_messages) +
                                   "\nCombatFromVehicles=" + On_Off(settings.combat_from_vehicles) + "\n");
  ConsoleCapture level_load;
  plugin.SSGM_Level_Loaded_Hook();
  level_load.Finish();
  // Every soldier gets the plain virtual table before it is stored.
  for (int n = 0; n < players; ++n) soldiers_.push_back(&Plain(match_.Spawn(Player_Id(n), Team(n))));
  // With one player, a turret of the other side does the shooting.
  if (players == 1) turret_ = &match_.Thing();
}

// Objects go before the plug-in unloads; then the script factory and the observer are dropped so
// nothing points at this Server.
Server::~Server() {
  ScriptHost::Instance().Remove_All_Objects();
  ConsoleCapture console;
  plugin_.SSGM_Plugin_Unload();
  console.Finish();
  ScriptHost::Instance().Reset(nullptr);
  HostWorld::Instance().Set_Object_Observer(nullptr);
  HostWorld::Instance().Clear();
}

void Server::Hit(int victim, bool from_vehicle) {
  GameObjectRecord* damager = turret_;
  if (!damager) {
    // Soldier n is on team (n + 1) % 2, so equal parity means the same side and the next index is
    // taken: with 4 players, victim 2 and a roll of 0, the enemy is 1.
    int enemy = int(dice_.Next(uint32_t(soldiers_.size())));
    if (enemy % 2 == victim % 2) enemy = (enemy + 1) % int(soldiers_.size());
    damager = soldiers_[size_t(enemy)];
  }
  // A turret never enters the tank, so from_vehicle has no effect with one player.
  const bool in_tank = from_vehicle && damager != turret_;
  if (in_tank) {
    // Made once and reused by every later vehicle hit.
    if (!tank_) tank_ = &match_.Vehicle();
    HostWorld::Enter_Vehicle(*damager, *tank_);
  }
  // The dice give 10 to 99 for the first figure and 0 to 99 for the second.
  match_.Hit(*soldiers_[size_t(victim)], damager, float(10 + dice_.Next(90)), float(dice_.Next(100)));
  if (in_tank) HostWorld::Leave_Vehicle(*damager);
}

void Server::Play(double seconds) {
  const int players = int(soldiers_.size());
  // Whole steps only; any fraction of a step left over is not played.
  const int steps = int(seconds / Step_Seconds);
  // Hits are owed in fractions: with 2 players, 2 × 0.25 / 4 = 0.125 a step, so one hit every 8
  // steps, the victims taken in turn.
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

Fights Server::Play_Fights(double seconds, bool some_from_vehicles) {
  enum class Phase { Waiting, Hit, Outcome };
  struct Plan {
    double next = 0;  // when the next phase comes
    Phase phase = Phase::Waiting;
    double fight_started = 0;
    int hits_left = 0;
    int outcome = 0;  // 0: killed, 1: a free switch, else the period runs out
    bool from_vehicle = false;  // every hit of the fight from a tank
  };
  const int players = int(soldiers_.size());
  std::vector<Plan> plans(static_cast<size_t>(players));
  // The first fights are staggered over 25 s: with 128 players, player n's first fight is at
  // 25n/128 s.
  for (int n = 0; n < players; ++n) plans[size_t(n)].next = Seconds_Between_Fights_Least * double(n) / players;
  Fights played;
  const int steps = int(seconds / Step_Seconds);
  const double end = steps * Step_Seconds;
  for (int step = 0; step < steps; ++step) {
    const double now = step * Step_Seconds;
    for (int n = 0; n < players; ++n) {
      Plan& plan = plans[size_t(n)];
      if (plan.next > now) continue;
      GameObjectRecord*& soldier = soldiers_[size_t(n)];
      switch (plan.phase) {
        case Phase::Waiting:
          ++played.fights;
          plan.fight_started = now;
          plan.hits_left = 1 + int(dice_.Next(3));
          plan.outcome = int(dice_.Next(4));
          plan.from_vehicle = some_from_vehicles && dice_.Next(3) == 0;
          plan.phase = Phase::Hit;
          // The first hit lands in the very step the fight starts.
          [[fallthrough]];
        case Phase::Hit:
          Hit(n, plan.from_vehicle);
          if (--plan.hits_left > 0) {
            plan.next = now + 1 + dice_.Next(2);
          } else {
            plan.next = now + 2;
            plan.phase = Phase::Outcome;
            // The period ends at the death, else it runs out after the last hit; a free
            // switch carries it over to the new soldier.
            const double period_end = plan.outcome == 0 ? plan.next : now + Period_Seconds;
            // Fighting time is added once, at the last hit, trimmed to the end of play: a fight
            // started at 100 s with its last hit at 103 s adds 5 s if killed (death at 105) and 11
            // s otherwise (period ends at 111).
            played.fighting_seconds += std::min(period_end, end) - plan.fight_started;
          }
          break;
        case Phase::Outcome:
          if (plan.outcome == 0) {
            match_.Kill(*soldier, nullptr);
            match_.Remove(*soldier);
            // soldier refers into soldiers_, so the new soldier takes the old one's place.
            soldier = &Plain(match_.Spawn(Player_Id(n), Team(n)));
          } else if (plan.outcome == 1) {
            soldier = &Plain(match_.Switch(*soldier, SwitchOrder::NewFirst, "free"));
          }
          // Measured from this fight's start, so the next fight comes 25 to 35 s after it began.
          plan.next = plan.fight_started + Seconds_Between_Fights_Least + dice_.Next(Seconds_Between_Fights_Spread);
          plan.phase = Phase::Waiting;
          break;
      }
    }
    match_.Advance(Step_Seconds);
  }
  // Fights still being hit at the end have fought until then.
  for (const Plan& plan : plans)
    if (plan.phase == Phase::Hit) played.fighting_seconds += end - plan.fight_started;
  return played;
}

GameObjectRecord& Server::Plain(GameObjectRecord& soldier) {
  // Copied from the first soldier only; every later soldier shares this table, so all are taken to
  // have that soldier's virtual functions.
  if (!plain_virtuals_[0]) {
    std::copy(soldier.VirtualTable, soldier.VirtualTable + GameObjectRecord::VirtualSlots, plain_virtuals_);
    plain_virtuals_[GameObjectRecord::AsSoldierSlot] = reinterpret_cast<void*>(&Plain_As_Soldier);
  }
  soldier.VirtualTable = plain_virtuals_;
  return soldier;
}

BusyHour Play_Busy_Hour(const Exports& plugin, const ExtensionLibrary& extension, ServerSettings settings,
                        bool some_from_vehicles) {
  Server server(plugin, extension, Busy_Players, settings);
  // Only the event entries added during the play count as its pages.
  const size_t events_before = Events().size();
  const double start = Seconds_Now();
  // Only the play is timed; building and tearing down the server lie outside.
  const Fights played = server.Play_Fights(3600.0, some_from_vehicles);
  const double wall = Seconds_Now() - start;
  return BusyHour{wall, played, Pages_Since(events_before)};
}

double Start_And_End_Seconds(const Exports& plugin, const ExtensionLibrary& extension, ServerSettings settings) {
  Server server(plugin, extension, 2, settings);
  GameObjectRecord& victim = server.Soldier(0);
  GameObjectRecord& enemy = server.Soldier(1);
  return Median_Seconds(
      [&] {
        // One timed call is a pair: a hit that starts a period and a kill that ends it.
        server.The_Match().Hit(victim, &enemy, 50, 50);
        server.The_Match().Kill(victim, &enemy);
      },
      [] {}, Start_And_End_Pairs_Per_Round, Start_And_End_Rounds);
}

}  // namespace sim
