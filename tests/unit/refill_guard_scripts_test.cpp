// The refill guard's scripts against the simulated host, linked directly, where only the
// combat state table shows what a rule does: objects without a guarded player, fractions
// that are not finite, and the combat player's one-off timer.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "tests/sim/console_capture.h"
#include "tests/unit/guard_test_support.h"

namespace script_test {
namespace {

constexpr int32_t Enemy_Player = 9;

// The three scripts as the DLL registers them, in the guard's world.
class GuardScriptTest : public GuardWorldTest {
 protected:
  static bool Logged(const std::string& event) {
    return std::find(sim::Events().begin(), sim::Events().end(), event) != sim::Events().end();
  }
  static size_t Count_Starting(const std::string& start) {
    return std::count_if(sim::Events().begin(), sim::Events().end(),
                         [&](const std::string& event) { return event.rfind(start, 0) == 0; });
  }
};

// An object without a player (-1), and a player for whom every entry is taken by others,
// leave the table byte for byte as it was; the host's steps happen all the same, and the
// full table is reported once a level.
TEST_F(GuardScriptTest, UnguardedObjectsLeaveTheTableAloneAndTheHostStepsStillHappen) {
  const int32_t ids[] = {-1, 5000, 5001};  // 5000 and 5001: the 129th and 130th player
  for (size_t i = 0; i < std::size(ids); ++i) {
    if (ids[i] >= 0 && !Find_Combat_State(0)) {
      for (int32_t player = 0; player < CombatStateTable::Players; ++player)
        ASSERT_NE(Claim_Combat_State(player), nullptr) << "player " << player;
    }
    const CombatStateTable before = CombatState;
    sim::GameObjectRecord& soldier = Soldier(ids[i], 0);
    sim::GameObjectRecord& enemy = Soldier(Enemy_Player, 1);
    const std::string id = std::to_string(soldier.Id);
    sim::Clear_Events();
    sim::ConsoleCapture console;

    Host().Attach(&soldier, "vantor_combat_player", "");
    Host().Attach(&soldier, "vantor_block_refill", "");
    soldier.Health = 40;
    Host().Damage(&soldier, &enemy, 60);
    Host().Advance(9.0);  // the whole period and beyond, with the holds
    Host().Damage(&soldier, &enemy, 10);
    Host().Kill(&soldier, &enemy);
    Host().Advance(0.1);
    const std::string printed = console.Finish();

    EXPECT_EQ(std::memcmp(before.Entries, CombatState.Entries, sizeof before.Entries), 0)
        << "case " << i << ": id " << ids[i];
    const std::string line = "brakewater.dll: more than 128 players at once: player 5000 is not guarded until "
                             "another leaves (said once a level)\n";
    EXPECT_EQ(printed, i == 1 ? line : "") << "case " << i;
    EXPECT_TRUE(Logged("MDB_SSGM_Block_Refill on " + id + ": created")) << "case " << i;
    EXPECT_TRUE(Logged("DamagedSetter on " + id + ": created")) << "case " << i;
    EXPECT_TRUE(Logged("DamagedSetter on " + id + ": destroy requested")) << "case " << i << ": the period ends";
    EXPECT_EQ(Count_Starting("vantor_block_refill on " + id + ": timer 1 at"), 18u) << "case " << i << ": every 0.5 s";
    EXPECT_EQ(Count_Starting(id + ": health set"), 0u) << "case " << i;
    EXPECT_EQ(Count_Starting(id + ": armor set"), 0u) << "case " << i;
    Host().Remove_All_Objects();
  }
}

TEST_F(GuardScriptTest, FractionsThatAreNotFiniteAreNeitherRecordedNorApplied) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), infinity = std::numeric_limits<float>::infinity();
  constexpr int32_t player = 4;
  PlayerCombatState& state = *Claim_Combat_State(player);
  state.HealthFraction = 0.25f;
  state.ArmorFraction = 0.5f;
  state.StartHealthFraction = 0.125f;
  state.StartArmorFraction = 0.375f;
  sim::GameObjectRecord& soldier = Soldier(player, 0);
  sim::GameObjectRecord& enemy = Soldier(Enemy_Player, 1);
  soldier.MaxHealth = 0, soldier.Health = 0;  // 0 / 0
  soldier.MaxArmor = 0, soldier.Armor = 30;   // 30 / 0
  const std::string id = std::to_string(soldier.Id);

  Host().Attach(&soldier, "vantor_combat_player", "");
  Host().Advance(0.05);  // past the soldier's own timer
  Host().Damage(&soldier, &enemy, 5);  // records, then starts a period: start fractions too
  Host().Advance(0.05);
  ASSERT_EQ(Find_Combat_State(player), &state);
  EXPECT_EQ(state.InCombat, 1);
  EXPECT_EQ(state.HealthFraction, 0.25f) << "a zero maximum records nothing";
  EXPECT_EQ(state.ArmorFraction, 0.5f);
  EXPECT_EQ(state.StartHealthFraction, 0.125f);
  EXPECT_EQ(state.StartArmorFraction, 0.375f);

  // A non-finite fraction in the table, however it got there, is never applied; a finite
  // one beside it still is.
  sim::GameObjectRecord& fresh = Soldier(player, 0);
  state.StartHealthFraction = infinity;
  state.HealthFraction = nan;
  sim::Clear_Events();
  Host().Attach(&fresh, "vantor_combat_player", "");  // in combat on a free character: restore
  Host().Attach(&fresh, "vantor_block_refill", "");
  Host().Advance(0.5);  // one hold
  const std::string f = std::to_string(fresh.Id);
  EXPECT_EQ(Count_Starting(f + ": health set"), 0u);
  EXPECT_TRUE(Logged(f + ": armor set to 37.5")) << "restore: maximum 100 x 0.375";
  EXPECT_TRUE(Logged(f + ": armor set to 50")) << "hold: maximum 100 x 0.5";
}

// The combat player's timer 1 acts once per soldier: a player still in combat loses
// 0.0001 s and one whose time has run out is cleared; the follow-up timer 123 is ignored.
TEST_F(GuardScriptTest, CombatPlayerTimerActsOnceOnTheSecondsRemaining) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float seconds_before;
    float seconds_after;  // NaN: stays NaN
    uint8_t in_combat_after;
    bool follow_up;
  } cases[] = {
      {5.0f, 5.0f - 0.0001f, 1, true},
      {0.00005f, 0.0f, 0, true},  // run down below 0 by the decrement
      {0.0f, 0.0f, 0, false},
      {-2.0f, 0.0f, 0, false},
      {nan, nan, 1, false},  // passes neither test
  };
  sim::HostWorld::Instance().Define("costly", 70);
  auto& list = sim::HostWorld::Instance().Purchase_List(0, 0);
  list.Ids[3] = 70, list.Costs[3] = 350;  // no restore: the soldier is bought
  for (size_t i = 0; i < std::size(cases); ++i) {
    constexpr int32_t player = 6;
    PlayerCombatState& state = *Claim_Combat_State(player);  // in combat, with no countdown
    state.InCombat = 1;
    state.SecondsRemaining = cases[i].seconds_before;
    sim::GameObjectRecord& soldier = Soldier(player, 0, "costly");
    const std::string id = std::to_string(soldier.Id);
    sim::Clear_Events();
    const double start = Host().Now();
    Host().Attach(&soldier, "vantor_combat_player", "");
    Host().Advance(1.0);

    const float after = state.SecondsRemaining;
    if (std::isnan(cases[i].seconds_after))
      EXPECT_TRUE(std::isnan(after)) << "case " << i << ": got " << after;
    else
      EXPECT_EQ(after, cases[i].seconds_after) << "case " << i;
    EXPECT_EQ(state.InCombat, cases[i].in_combat_after) << "case " << i;
    char tick[64];
    std::snprintf(tick, sizeof tick, "vantor_combat_player on %s: timer 123 at %g", id.c_str(), start + 0.02);
    EXPECT_EQ(Logged(tick), cases[i].follow_up) << "case " << i;
    EXPECT_EQ(Host().Pending_Timers(), 0u) << "case " << i << ": nothing after the follow-up";
    EXPECT_EQ(Count_Starting(id + ": health set"), 0u) << "case " << i;
    Host().Remove_All_Objects();
  }
}

// Start_Timer as the simulated host has it, logging each start first.
void __attribute__((cdecl)) Logged_Start_Timer(sim::GameObjectRecord* object, void* script, float seconds,
                                                int32_t number) {
  sim::Log("Start_Timer " + std::to_string(number) + " on " + std::to_string(object->Id));
  sim::ScriptHost::Instance().Start_Timer(object, script, seconds, number);
}

// The tick that ends the period starts its next timer before it asks to go, so the host
// still has a timer of it pending when the request comes.
TEST_F(GuardScriptTest, TheLastTickStartsItsTimerBeforeTheDestroyRequest) {
  table_.Set(sim::script_word::Start_Timer, reinterpret_cast<const void*>(&Logged_Start_Timer));
  sim::GameObjectRecord& soldier = Soldier(7, 0);
  sim::GameObjectRecord& enemy = Soldier(Enemy_Player, 1);
  const std::string id = std::to_string(soldier.Id);
  Host().Attach(&soldier, "vantor_combat_player", "");
  Host().Damage(&soldier, &enemy, 10);
  Host().Advance(8.1);  // the whole period of 8 s

  const std::vector<std::string>& events = sim::Events();
  const auto request = std::find(events.begin(), events.end(), "DamagedSetter on " + id + ": destroy requested");
  ASSERT_NE(request, events.end());
  ASSERT_GE(request - events.begin(), 2);
  EXPECT_EQ((request - 2)->rfind("DamagedSetter on " + id + ": timer 1 at", 0), 0u) << *(request - 2);
  EXPECT_EQ(*(request - 1), "Start_Timer 1 on " + id);
}

}  // namespace
}  // namespace script_test
