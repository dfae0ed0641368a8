// A combat period follows the player across character switches: it ends CombatTime after
// the last hit from enemy infantry, at the death of his current soldier or at a level load,
// whichever comes first, in either order in which the host makes a switch.
#include "tests/e2e/refill_guard_fixture.h"

namespace sim {
namespace {

enum class Act {
  Switch_Costly,  // a switch, in the case's order, to a character that costs on both teams
  Switch_Free,    // a switch to a free character
  Kill,           // the current soldier dies and the host removes him; a free soldier follows
  Hit,            // enemy infantry hits the current soldier, leaving 50 health and 40 armor
  Level_Load,     // the same 3-second period is read again
  Remove,         // the current soldier goes for good: no new one in that moment
  Spawn_Free,     // a free soldier of the player, some time after a removal
};

struct Step {
  double at;      // seconds after the first hit
  Act act;
  double paged;   // the seconds the page tells on a new soldier, or -1 for no page
};

struct SwitchCase {
  const char* what;
  std::vector<Step> steps;
};

constexpr int32_t Player = 7;
constexpr double Tick = 0.01;

// The player is hit at 0 (30 health, 20 armor of 100: the start fractions) by enemy
// infantry; the period is 3 seconds, which ends at its 301st tick (300 steps of 0.01 stay
// just below 3.0 in 32-bit floats). Paged seconds may differ from the
// exact remainder by less than a tick (each new soldier takes 0.0001 off once).
const SwitchCase Cases[] = {
    {"two costly switches, then free ones before and after the end",
     {{1.0, Act::Switch_Costly, -1},
      {1.5, Act::Switch_Costly, -1},
      {2.0, Act::Switch_Free, 1.0},
      {2.98, Act::Switch_Free, 0.02},
      {3.01 + Tick / 2, Act::Switch_Free, -1}}},
    {"free switches only",
     {{0.5, Act::Switch_Free, 2.5}, {2.5, Act::Switch_Free, 0.5}, {3.01 + Tick / 2, Act::Switch_Free, -1}}},
    {"death after a switch ends the period",
     {{1.0, Act::Switch_Costly, -1}, {2.0, Act::Kill, -1}, {2.5, Act::Switch_Free, -1}}},
    {"a hit after a switch restarts it with new start fractions",
     {{1.0, Act::Switch_Costly, -1},
      {2.0, Act::Hit, -1},
      {3.5, Act::Switch_Free, 1.5},
      {4.9, Act::Switch_Free, 0.1},
      {5.01 + Tick / 2, Act::Switch_Free, -1}}},
    {"a level load after a switch ends it",
     {{1.0, Act::Switch_Costly, -1}, {1.5, Act::Level_Load, -1}, {2.0, Act::Switch_Free, -1}}},
    {"a removal with no new soldier within a quarter second ends it",
     {{1.0, Act::Remove, -1}, {1.3, Act::Spawn_Free, -1}}},
};

class CharacterSwitchTest : public GuardTest, public ::testing::WithParamInterface<SwitchOrder> {
 protected:
  // Runs one case; every failure names the case, the step and the host's order.
  void Run(size_t index) {
    const SwitchCase& c = Cases[index];
    const std::string order = GetParam() == SwitchOrder::NewFirst ? "new soldier first" : "old soldier first";
    Load_Level_With_Combat_Time("3");
    M().Sell("costly", 300, 300);
    GameObjectRecord* current = &M().Spawn(Player, 0);
    GameObjectRecord& enemy = M().Spawn(Player + 1, 1);
    M().Advance(0.05);
    const double hit = M().Now();
    M().Hit(*current, &enemy, 30, 20);
    float start_health = 30, start_armor = 20;

    for (size_t s = 0; s < c.steps.size(); ++s) {
      const Step& step = c.steps[s];
      const std::string which = "case " + std::to_string(index) + " (" + c.what + "), step " + std::to_string(s) +
                                ", " + order;
      M().Advance(hit + step.at - M().Now());
      const size_t from = Events().size();
      bool new_soldier = true;
      switch (step.act) {
        case Act::Switch_Costly: current = &M().Switch(*current, GetParam(), "costly"); break;
        case Act::Switch_Free: current = &M().Switch(*current, GetParam()); break;
        case Act::Kill:
          M().Kill(*current, &enemy);
          M().Remove(*current);
          current = &M().Spawn(Player, 0);
          break;
        case Act::Hit:
          M().Hit(*current, &enemy, 50, 40);
          start_health = 50, start_armor = 40;
          new_soldier = false;
          break;
        case Act::Level_Load:
          Load_Level_With_Combat_Time("3");
          new_soldier = false;
          break;
        case Act::Remove:
          M().Remove(*current);
          current = nullptr;
          new_soldier = false;
          break;
        case Act::Spawn_Free: current = &M().Spawn(Player, 0); break;
      }
      const std::vector<std::string> pages = Pages(from);
      if (step.paged < 0) {
        EXPECT_TRUE(pages.empty()) << which << ": " << pages.front();
        if (new_soldier) {
          EXPECT_EQ(Count(Id(*current) + ": health set", from), 0u) << which << ": no restore";
        }
        continue;
      }
      ASSERT_EQ(pages.size(), 1u) << which;
      EXPECT_NEAR(Paged_Seconds(pages[0]), step.paged, Tick) << which << ": " << pages[0];
      EXPECT_TRUE(Logged(Id(*current) + ": health set to " + At(start_health), from)) << which;
      EXPECT_TRUE(Logged(Id(*current) + ": armor set to " + At(start_armor), from)) << which;
      EXPECT_EQ(Count("DamagedSetter on " + Id(*current) + ": created", from), 1u)
          << which << ": the new soldier carries the countdown";
    }
    Host().Remove_All_Objects();
  }
};

TEST_P(CharacterSwitchTest, ThePeriodEndsAfterTheLastHitAtDeathOrAtALevelLoadWhateverTheSwitches) {
  for (size_t i = 0; i < std::size(Cases); ++i) Run(i);
}

// Counting goes on across switches: the period, begun on one soldier and handed on twice,
// asks to go at its 301st tick, on the soldier that carries it then.
TEST_P(CharacterSwitchTest, TheCountdownEndsOnTimeOnTheSoldierThatCarriesItLast) {
  Load_Level_With_Combat_Time("3");
  GameObjectRecord& first = M().Spawn(Player, 0);
  GameObjectRecord& enemy = M().Spawn(Player + 1, 1);
  M().Advance(0.05);
  const double hit = M().Now();
  M().Hit(first, &enemy, 30, 20);
  M().Advance(1.0);
  GameObjectRecord& second = M().Switch(first, GetParam());
  M().Advance(1.0);
  GameObjectRecord& third = M().Switch(second, GetParam());
  M().Advance(1.5);
  EXPECT_EQ(Ticks_Until_Destroy_Request(third), 101) << "ticks 201 to 301 on the third soldier";
  EXPECT_TRUE(Logged("DamagedSetter on " + Id(third) + ": timer 1 at " + At(hit + 3.01)));
  EXPECT_EQ(M().Script_On(third, "DamagedSetter"), nullptr) << "the ended countdown is gone";
}

// The player leaves for good while nobody else has a soldier on which the gap could be
// counted: without one the plug-in has no measure of time, so the period ends at once, and
// a soldier of the same player id that comes later is not held.
TEST_F(GuardTest, WithNoOtherSoldierARemovalEndsThePeriodAtOnce) {
  Load_Level_With_Combat_Time("3");
  GameObjectRecord& fighter = M().Spawn(Player, 1);
  M().Advance(0.05);
  M().Hit(fighter, &M().Thing(), 30, 20);  // an object without a player counts as team 0
  ASSERT_NE(M().Script_On(fighter, "DamagedSetter"), nullptr);
  M().Advance(1.0);
  M().Remove(fighter);
  const size_t from = Events().size();
  GameObjectRecord& back = M().Spawn(Player, 1);
  EXPECT_TRUE(Pages(from).empty()) << Pages(from).front();
  EXPECT_EQ(Count(Id(back) + ": health set", from), 0u);
  EXPECT_EQ(M().Script_On(back, "DamagedSetter"), nullptr);
}

// The soldier on which the gap of a left count is counted goes before the gap ends: the
// count moves to another soldier and still ends the period, or, with none left, the period
// ends at once.
TEST_F(GuardTest, ALeftCountIsCheckedEvenWhenTheCheckingSoldierGoesFirst) {
  Load_Level_With_Combat_Time("3");
  for (bool third_soldier : {true, false}) {
    const std::string which = third_soldier ? "with a third soldier" : "with no other soldier left";
    if (third_soldier) M().Spawn(Player + 2, 1);
    GameObjectRecord& enemy = M().Spawn(Player + 1, 1);
    GameObjectRecord& fighter = M().Spawn(Player, 0);  // the newest: the check runs on the enemy
    M().Advance(0.05);
    M().Hit(fighter, &enemy, 30, 20);
    M().Advance(1.0);
    M().Remove(fighter);
    M().Remove(enemy);
    M().Advance(0.3);
    const size_t from = Events().size();
    GameObjectRecord& back = M().Spawn(Player, 0);
    EXPECT_TRUE(Pages(from).empty()) << which << ": " << Pages(from).front();
    EXPECT_EQ(Count(Id(back) + ": health set", from), 0u) << which;
    Host().Remove_All_Objects();
  }
}

INSTANTIATE_TEST_SUITE_P(BothHostOrders, CharacterSwitchTest,
                         ::testing::Values(SwitchOrder::NewFirst, SwitchOrder::OldFirst),
                         [](const ::testing::TestParamInfo<SwitchOrder>& info) {
                           return info.param == SwitchOrder::NewFirst ? "NewSoldierFirst" : "OldSoldierFirst";
                         });

}  // namespace
}  // namespace sim
