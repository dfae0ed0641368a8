#include "bench/countdown_bench.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>

#include "bench/bench_timing.h"
#include "tests/sim/game_object.h"
#include "tests/sim/host_world.h"
#include "tests/sim/object_commands.h"
#include "tests/sim/script_slots.h"
#include "tests/sim/tracking_allocator.h"

namespace sim {

// The reference tick's state. Visible outside this file, so that the compiler keeps the
// writes to it, as the plug-in's to its own state.
extern float Reference_Seconds_Remaining[128];
float Reference_Seconds_Remaining[128];

namespace {

constexpr uint32_t Start_Timer_Word = 32;
constexpr int Ticks_Per_Round = 700;  // within one period of 8 s: no end steps in the rounds
constexpr int Rounds = 15;

// Start_Timer that only counts, so that the measure is the tick's own work.
uint32_t Timers_Started = 0;
void __attribute__((cdecl)) Count_Timer(GameObjectRecord*, void*, float, int32_t) { ++Timers_Started; }
void __attribute__((cdecl)) Ignore_Destroy_Request(void*) {}
void* __attribute__((thiscall)) Plain_As_Soldier(GameObjectRecord* self) { return self->Soldier.get(); }

// The reference script: a script as the host sees it, its slot table's address in its
// first word, in a block from the host allocator, as the plug-in's countdown is.
struct ReferenceScript {
  void* const* VirtualTable;
  float Elapsed;
};

// The command table the reference reads, as the plug-in reads the one it recorded.
const CommandTableRecord* Reference_Table = nullptr;

// What a tick must do at least: the player id through the host (object id, the object as
// a soldier, the player data), one entry of state written, one timer started. The host
// calls it through slot 12, as it calls the countdown's tick.
void __attribute__((thiscall)) Reference_Tick(ReferenceScript* self, GameObjectRecord* object, int32_t) {
  using Get_Id = uint32_t(__attribute__((cdecl)) *)(GameObjectRecord*);
  using As_Soldier = SoldierRecord*(__attribute__((thiscall)) *)(GameObjectRecord*);
  using Start_Timer = void(__attribute__((cdecl)) *)(GameObjectRecord*, void*, float, int32_t);
  int32_t player = -1;
  if (reinterpret_cast<Get_Id>(const_cast<void*>(Reference_Table->Get(object_word::Get_Object_ID)))(object) && object) {
    auto as_soldier = reinterpret_cast<As_Soldier>(object->VirtualTable[GameObjectRecord::AsSoldierSlot]);
    if (SoldierRecord* soldier = as_soldier(object); soldier && soldier->PlayerData)
      player = *reinterpret_cast<const int32_t*>(reinterpret_cast<const uint8_t*>(soldier->PlayerData) +
                                                 PlayerDataRecord::PlayerIdOffset);
  }
  self->Elapsed += 0.01f;
  if (player >= 0) Reference_Seconds_Remaining[player % 128] = 8.0f - self->Elapsed;
  reinterpret_cast<Start_Timer>(const_cast<void*>(Reference_Table->Get(Start_Timer_Word)))(object, self, 0.01f, 1);
}

// The reference script's slot table: only the tick is ever called.
static_assert(slot::On_Timer_Expired == 12, "the tick is the thirteenth slot");
void* const Reference_Slots[slot::Count] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr, nullptr, nullptr,
                                            reinterpret_cast<void*>(&Reference_Tick)};

ReferenceScript* New_Reference_Script() {
  return new (TrackingAllocator::Instance().Allocate(sizeof(ReferenceScript))) ReferenceScript{Reference_Slots, 0.0f};
}

}  // namespace

namespace {

struct TickCosts {
  double tick_seconds, reference_seconds;
  uint64_t tick_allocations, ticks, restart_allocations;
};

// Ticks round the countdowns of that many soldiers, one after the other, against the
// reference tick on the same soldiers; each round starts with a restart on every soldier.
// The players' ids are spread as on a server that has run for days.
TickCosts Measure_Ticks(const Exports& plugin, int players) {
  HostWorld::Instance().Clear();
  std::vector<GameObjectRecord*> soldiers;
  void* plain_virtuals[GameObjectRecord::VirtualSlots];
  for (int index = 0; index < players; ++index) {
    const int32_t id = 1000 + 131 * index;
    GameObjectRecord& soldier = HostWorld::Instance().New_Player_Soldier(id, index % 2);
    if (index == 0) {
      std::copy(soldier.VirtualTable, soldier.VirtualTable + GameObjectRecord::VirtualSlots, plain_virtuals);
      plain_virtuals[GameObjectRecord::AsSoldierSlot] = reinterpret_cast<void*>(&Plain_As_Soldier);
    }
    soldier.VirtualTable = plain_virtuals;
    soldiers.push_back(&soldier);
  }
  TrackingAllocator& memory = TrackingAllocator::Instance();

  std::vector<double> tick, reference;
  TickCosts costs{};
  std::vector<void*> scripts(players), references(players);
  for (int round = 0; round < Rounds; ++round) {
    // A restart on every soldier: a new countdown through Create_Script, attached and created.
    uint64_t mark = memory.Mark();
    for (int p = 0; p < players; ++p) {
      scripts[p] = plugin.Create_Script("DamagedSetter");
      Call_Slot<void>(scripts[p], slot::Attach_To_Object, soldiers[p]);
      Call_Slot<void>(scripts[p], slot::On_Created, soldiers[p]);
    }
    costs.restart_allocations = memory.Allocations_Since(mark) / players;
    for (void*& script : references) script = New_Reference_Script();

    // Seconds per tick, ticking the scripts in turn through slot 12.
    const auto time_ticks = [&](const std::vector<void*>& ticked) {
      const double start = Seconds_Now();
      for (int i = 0, p = 0; i < Ticks_Per_Round; ++i, p = p + 1 == players ? 0 : p + 1)
        Call_Slot<void>(ticked[p], slot::On_Timer_Expired, soldiers[p], int32_t{1});
      return (Seconds_Now() - start) / Ticks_Per_Round;
    };
    // The two go first in turn, so that neither always finds what the other brought in.
    const bool reference_first = round % 2 != 0;
    if (reference_first) reference.push_back(time_ticks(references));
    mark = memory.Mark();
    tick.push_back(time_ticks(scripts));
    costs.tick_allocations += memory.Allocations_Since(mark);
    costs.ticks += Ticks_Per_Round;
    if (!reference_first) reference.push_back(time_ticks(references));
    for (void* script : scripts) Call_Slot<void*>(script, slot::Destroy, uint32_t{1});
    for (void* script : references) TrackingAllocator::Instance().Release(script);
  }
  costs.tick_seconds = Median(tick);
  costs.reference_seconds = Median(reference);
  HostWorld::Instance().Clear();
  return costs;
}

}  // namespace

void Report_Countdown_Tick(const Exports& plugin, CommandTableRecord& table) {
  // The two commands and the virtual function of a tick without the simulator's checking
  // stubs, which would outweigh the work measured; the others (for On_Created) as the
  // tests have them.
  Install_Object_Commands(table);
  table.Set(object_word::Get_Object_ID, reinterpret_cast<const void*>(&Get_Object_ID));
  table.Set(Start_Timer_Word, reinterpret_cast<const void*>(&Count_Timer));
  plugin.Set_Request_Destroy_Func(reinterpret_cast<void*>(&Ignore_Destroy_Request));

  Reference_Table = &table;
  for (int players : {1, 16, 128}) {
    const TickCosts costs = Measure_Ticks(plugin, players);
    std::printf("countdown tick, %3d players in combat: %.1f ns, %.2f x a reference tick with the same host calls "
                "(%.1f ns)\n",
                players, costs.tick_seconds * 1e9, costs.tick_seconds / costs.reference_seconds,
                costs.reference_seconds * 1e9);
    if (players == 1)
      std::printf("host allocations per countdown tick: %llu in %llu ticks; per restart of a period: %llu\n",
                  (unsigned long long)costs.tick_allocations, (unsigned long long)costs.ticks,
                  (unsigned long long)costs.restart_allocations);
  }
}

}  // namespace sim
