// What the rules of a period tell the listeners in force, linked directly and driven
// through the guard's scripts in the simulated host: every step with its facts, to each
// listener in the order they were added, a listener's null step skipped, and nothing once
// none is in force.
#include <string>
#include <utility>
#include <vector>

#include "guard/period_end.h"
#include "guard/period_countdown.h"
#include "guard/period_listeners.h"
#include "tests/sim/console_capture.h"
#include "tests/sim/event_log.h"
#include "tests/sim/host_faults.h"
#include "tests/sim/script_slots.h"
#include "tests/unit/guard_test_support.h"

namespace script_test {
namespace {

constexpr int32_t Enemy_Player = 9;

std::vector<std::string> Told;

std::string Reason(PeriodEnd why) {
  switch (why) {
    case PeriodEnd::RanOut: return "ran out";
    case PeriodEnd::Died: return "died";
    case PeriodEnd::LevelLoad: return "level load";
    case PeriodEnd::PlayerLeft: return "left";
    case PeriodEnd::NoOtherSoldier: return "no other soldier";
    case PeriodEnd::NoMemory: return "no memory";
    case PeriodEnd::Unload: return "unload";
  }
  return "?";
}

// A listener that writes each step it is told, named by its letter.
template <char Name>
struct Recorder {
  static std::string Who() { return std::string(1, Name) + ": "; }
  static void Started(int32_t player, PeriodDamager damager, float health, float armor, float seconds) {
    const std::string by = !damager.Seen ? "no hit" : damager.Player < 0 ? "an object" : std::to_string(damager.Player);
    Told.push_back(Who() + std::to_string(player) + " started by " + by + " at " + std::to_string(health) + "/" +
                   std::to_string(armor) + " for " + std::to_string(seconds));
  }
  static void Restarted(int32_t player, int32_t restarts) {
    Told.push_back(Who() + std::to_string(player) + " restarted " + std::to_string(restarts));
  }
  static void Switched(int32_t player, const PeriodSwitch& change) {
    Told.push_back(Who() + std::to_string(player) + " switched " + (change.FreeCharacter ? "free " : "costly ") +
                   (change.Order == SwitchOrder::NewFirst ? "new-first" : "old-first") + " gap " +
                   std::to_string(change.GapSeconds) + " page " + std::to_string(change.PageSeconds) + " at " +
                   std::to_string(change.StartHealth) + "/" + std::to_string(change.StartArmor));
  }
  static void Ended(int32_t player, PeriodEnd why, int32_t restarts) {
    Told.push_back(Who() + std::to_string(player) + " ended: " + Reason(why) + " after " + std::to_string(restarts));
  }
  static void Unguarded(int32_t player, int32_t guarded) {
    Told.push_back(Who() + std::to_string(player) + " unguarded of " + std::to_string(guarded));
  }
};

// A listens to every step of a period; B to the ends alone. Neither to a level's start,
// which the level load tells (tests/e2e/combat_trail_test.cpp).
const PeriodListener Every_Step = {Recorder<'A'>::Started, Recorder<'A'>::Restarted, Recorder<'A'>::Switched,
                                   Recorder<'A'>::Ended, Recorder<'A'>::Unguarded, nullptr};
const PeriodListener Ends_Only = {nullptr, nullptr, nullptr, Recorder<'B'>::Ended, nullptr, nullptr};

class PeriodListenersTest : public GuardWorldTest {
 protected:
  void SetUp() override {
    GuardWorldTest::SetUp();
    Told.clear();
    Add_Period_Listener(Every_Step);
    Add_Period_Listener(Ends_Only);
  }
  void TearDown() override {
    Clear_Period_Listeners();
    GuardWorldTest::TearDown();
  }
  // What the listeners were told since the last call.
  static std::vector<std::string> Take_Told() { return std::exchange(Told, {}); }

  // Player 4 and his enemy, each with the combat player script; the enemy's hit leaves
  // player 4 at 40 health and 50 armor, which starts his period.
  struct Fight {
    sim::GameObjectRecord& soldier;
    sim::GameObjectRecord& enemy;
  };
  static Fight Enemy_Hits_Player_4() {
    sim::GameObjectRecord& soldier = Soldier(4, 0);
    sim::GameObjectRecord& enemy = Soldier(Enemy_Player, 1);
    Host().Attach(&soldier, "vantor_combat_player", "");
    Host().Attach(&enemy, "vantor_combat_player", "");
    soldier.Health = 40, soldier.Armor = 50;
    Host().Damage(&soldier, &enemy, 60);
    return Fight{soldier, enemy};
  }
};

using Lines = std::vector<std::string>;

// A period's life from the start to a death and a level load, each step told to A and the
// ends to B too, in the order the listeners were added; with none in force, nothing.
TEST_F(PeriodListenersTest, EachStepIsToldWithItsFactsToEveryListenerInOrder) {
  auto [soldier, enemy] = Enemy_Hits_Player_4();
  EXPECT_EQ(Take_Told(), Lines{"A: 4 started by 9 at 0.400000/0.500000 for 8.000000"}) << "the start value: 8 s";

  Host().Advance(0.5);
  Host().Damage(&soldier, &enemy, 10);
  Host().Damage(&soldier, &enemy, 10);
  EXPECT_EQ(Take_Told(), (Lines{"A: 4 restarted 1", "A: 4 restarted 2"}));

  sim::GameObjectRecord& fresh = Soldier(4, 0);  // the host makes the new soldier first
  Host().Attach(&fresh, "vantor_combat_player", "");
  Host().Remove_Object(&soldier);
  EXPECT_EQ(Take_Told(), Lines{"A: 4 switched free new-first gap 0.000000 page 8.000000 at 0.400000/0.500000"})
      << "the page's seconds and the start fractions: those of the last restart";

  Host().Advance(1.0);
  Host().Kill(&fresh, &enemy);
  EXPECT_EQ(Take_Told(), (Lines{"A: 4 ended: died after 2", "B: 4 ended: died after 2"}));

  Host().Damage(&enemy, &fresh, 5);  // the enemy's own period, ended by the level load
  End_Periods_At_Level_Load();
  EXPECT_EQ(Take_Told(), (Lines{"A: 9 started by 4 at 1.000000/1.000000 for 8.000000", "A: 9 ended: level load after 0",
                                "B: 9 ended: level load after 0"}))
      << "player 4, out of combat, is not told of";

  Clear_Period_Listeners();
  Host().Damage(&enemy, &fresh, 5);
  End_Periods_At_Level_Load();
  EXPECT_TRUE(Take_Told().empty());
}

// A player whom the full table left unguarded at his soldier's creation is told of, and
// the console says so, both from that one decision: his countdown, even where the level's
// line has not been said yet, says and tells nothing. When a place has come free by his
// next hit, his period starts in it, naming the damager; the place claimed for a hit whose
// countdown the host could not make goes free again.
TEST_F(PeriodListenersTest, AnUnguardedPlayerWhoFindsAPlaceAtHisHitIsToldWithTheDamager) {
  for (int32_t player = 0; player < CombatStateTable::Players; ++player)
    ASSERT_NE(Claim_Combat_State(1000 + player), nullptr) << "player " << 1000 + player;
  sim::GameObjectRecord& soldier = Soldier(4, 0);
  sim::GameObjectRecord& enemy = Soldier(Enemy_Player, 1);
  sim::ConsoleCapture console;  // the full table's line
  Host().Attach(&soldier, "vantor_combat_player", "");
  const std::string printed = console.Finish();
  EXPECT_NE(printed.find("player 4 is not guarded"), std::string::npos) << printed;
  EXPECT_EQ(Take_Told(), Lines{"A: 4 unguarded of 128"});

  CombatState.FullReported = 0;  // as after a level load that kept his soldier
  sim::ConsoleCapture at_hit;
  Host().Damage(&soldier, &enemy, 60);
  EXPECT_EQ(at_hit.Finish(), "") << "the countdown's player is no new soldier";
  EXPECT_TRUE(Take_Told().empty());

  Host().Advance(0.5);
  Release_If_Unused(*Find_Combat_State(1000));
  Memory().Fail_Allocation(1);  // the countdown of his next hit
  Host().Damage(&soldier, &enemy, 60);
  ASSERT_EQ(Memory().Injected_Failures(), 1u);
  const std::vector<std::string> faults = sim::Take_Faults();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find("DamagedSetter to " + std::to_string(soldier.Id) + ": no such script"), std::string::npos)
      << faults[0];
  EXPECT_EQ(Find_Combat_State(4), nullptr) << "the entry claimed for the hit whose countdown never came goes free";
  EXPECT_TRUE(Take_Told().empty());

  Host().Damage(&soldier, &enemy, 60);
  EXPECT_EQ(Take_Told(), Lines{"A: 4 started by 9 at 1.000000/1.000000 for 8.000000"});
  EXPECT_NE(Find_Combat_State(4), nullptr);
}

// A listener already in force is not added again, so it is never told twice, and none is
// added beyond the room.
TEST_F(PeriodListenersTest, AListenerIsInForceOnceAndNoneBeyondTheRoom) {
  EXPECT_FALSE(Add_Period_Listener(Every_Step)) << "in force already";
  const PeriodListener another = Ends_Only;
  EXPECT_FALSE(Add_Period_Listener(another)) << "the room holds one for each row of the listener table";
  EXPECT_EQ(Period_Listeners.Count, PeriodListeners::Most);
  auto [soldier, enemy] = Enemy_Hits_Player_4();
  Host().Kill(&soldier, &enemy);
  EXPECT_EQ(Take_Told(), (Lines{"A: 4 started by 9 at 0.400000/0.500000 for 8.000000", "A: 4 ended: died after 0",
                                "B: 4 ended: died after 0"}));
}

// The host delivers a new soldier's creation a second time: the switch stays one. By then
// the period is counted on him, so he does not join it again: no second page, no second
// restore, nothing told, and the count goes on on him.
TEST_F(PeriodListenersTest, ACreationDeliveredTwiceIsOneSwitch) {
  auto [soldier, enemy] = Enemy_Hits_Player_4();
  Host().Advance(0.5);
  sim::GameObjectRecord& fresh = Soldier(4, 0);  // a free character, the new soldier first
  void* script = Host().Attach(&fresh, "vantor_combat_player", "");
  Host().Remove_Object(&soldier);
  EXPECT_EQ(Take_Told().size(), 2u) << "the start and the switch";
  ASSERT_EQ(fresh.Health, 40.0f) << "restored once";

  fresh.Health = 100, fresh.Armor = 100;
  sim::Clear_Events();
  sim::Call_Slot<void>(script, sim::slot::On_Created, static_cast<void*>(&fresh));
  EXPECT_TRUE(Take_Told().empty());
  for (const std::string& event : sim::Events()) {
    EXPECT_EQ(event.find("console: ppage"), std::string::npos) << event;
    EXPECT_EQ(event.find(": health set"), std::string::npos) << event;
    EXPECT_EQ(event.find("DamagedSetter"), std::string::npos) << event;
  }
  const PlayerCombatState& state = *Find_Combat_State(4);
  ASSERT_NE(state.Countdown, nullptr);
  EXPECT_EQ(state.Countdown->Owner, static_cast<void*>(&fresh));
}

// A period that nothing counts (in combat, with neither countdown nor gap) ends when the
// combat player's timer finds its time run out, told like any end; before, the timer
// cleared it without a word, and the trail had a start with no end.
TEST_F(PeriodListenersTest, APeriodThatNothingCountsEndsAtTheCombatPlayersTimerAndIsTold) {
  sim::GameObjectRecord& soldier = Soldier(6, 0);
  Host().Attach(&soldier, "vantor_combat_player", "");
  PlayerCombatState& state = *Find_Combat_State(6);
  state.InCombat = 1;
  state.SecondsRemaining = 0.00005f;
  Host().Advance(0.05);
  EXPECT_EQ(Take_Told(), (Lines{"A: 6 ended: ran out after 0", "B: 6 ended: ran out after 0"}));
  EXPECT_EQ(state.InCombat, 0);
  EXPECT_EQ(state.SecondsRemaining, 0.0f);
}

}  // namespace
}  // namespace script_test
