// Every player is guarded, whatever his id and whatever the host's timing: ids of any size,
// a full server, a new soldier that comes some frames after the old one's removal, two
// removals within one tick, a hit in a soldier's first moment, and a level load while a
// removed soldier's count waits.
#include <string>
#include <vector>

#include "tests/e2e/refill_guard_fixture.h"
#include "tests/sim/console_capture.h"

namespace sim {
namespace {

constexpr double Tick = 0.01;
constexpr const char* Full_Line_Start = "brakewater.dll: more than 128 players at once: player ";

class GuardedPlayersTest : public GuardTest {
 protected:
  void SetUp() override {
    GuardTest::SetUp();
    Load_Level_With_Combat_Time("3");
  }

  // The new soldier was paged once, with about the seconds, and restored to the fractions.
  void Expect_Held(const std::string& which, const std::vector<std::string>& pages, size_t from,
                   const GameObjectRecord& soldier, int32_t player, double seconds, float health, float armor) {
    ASSERT_EQ(pages.size(), 1u) << which;
    int32_t paged_player = -1;
    double paged_seconds = -1;
    ASSERT_TRUE(Parse_Page(pages[0], &paged_player, &paged_seconds)) << which << ": " << pages[0];
    EXPECT_EQ(paged_player, player) << which << ": " << pages[0];
    EXPECT_NEAR(paged_seconds, seconds, 1.5 * Tick) << which << ": " << pages[0];
    EXPECT_TRUE(Logged(Id(soldier) + ": health set to " + At(health), from)) << which;
    EXPECT_TRUE(Logged(Id(soldier) + ": armor set to " + At(armor), from)) << which;
  }
  void Expect_Free(const std::string& which, const std::vector<std::string>& pages, size_t from,
                   GameObjectRecord& soldier) {
    EXPECT_TRUE(pages.empty()) << which << ": " << pages.front();
    EXPECT_EQ(Count(Id(soldier) + ": health set", from), 0u) << which;
    EXPECT_EQ(M().Script_On(soldier, "DamagedSetter"), nullptr) << which << ": no countdown";
  }
};

// Ids of any size, on the server together, each in a period of his own: 2, 130 and 258
// share their low seven bits, and 0 is the value of an entry that nobody has. Each is hit at his own moment with his own fractions and
// switches to a free character a second later, in either host order; a switch just after
// his own period's end finds him out of combat.
TEST_F(GuardedPlayersTest, PlayersOfAnyIdKeepPeriodsOfTheirOwn) {
  struct Row {
    int32_t id;
    double hit_at;
    float health, armor;
    SwitchOrder order;
  };
  const Row rows[] = {
      {2, 0.00, 30, 20, SwitchOrder::OldFirst},    {130, 0.10, 40, 10, SwitchOrder::NewFirst},
      {258, 0.20, 50, 60, SwitchOrder::OldFirst},  {1000, 0.30, 60, 70, SwitchOrder::NewFirst},
      {4095, 0.40, 70, 80, SwitchOrder::OldFirst}, {2147483647, 0.50, 80, 90, SwitchOrder::NewFirst},
      {0, 0.60, 90, 5, SwitchOrder::OldFirst},
  };
  std::vector<GameObjectRecord*> soldiers;
  for (const Row& row : rows) soldiers.push_back(&M().Spawn(row.id, 0));
  GameObjectRecord& enemy = M().Spawn(7, 1);
  M().Advance(0.05);
  const double start = M().Now();
  for (size_t i = 0; i < std::size(rows); ++i) {
    M().Advance(start + rows[i].hit_at - M().Now());
    M().Hit(*soldiers[i], &enemy, rows[i].health, rows[i].armor);
  }
  for (size_t i = 0; i < std::size(rows); ++i) {
    const std::string which = "player " + std::to_string(rows[i].id);
    M().Advance(start + rows[i].hit_at + 1.0 + Tick / 2 - M().Now());
    const size_t from = Events().size();
    soldiers[i] = &M().Switch(*soldiers[i], rows[i].order);
    Expect_Held(which, Pages(from), from, *soldiers[i], rows[i].id, 2.0, rows[i].health, rows[i].armor);
  }
  for (size_t i = 0; i < std::size(rows); ++i) {
    const std::string which = "player " + std::to_string(rows[i].id) + " after his period";
    M().Advance(start + rows[i].hit_at + 3.0 + 2.5 * Tick - M().Now());
    const size_t from = Events().size();
    soldiers[i] = &M().Switch(*soldiers[i], rows[i].order);
    Expect_Free(which, Pages(from), from, *soldiers[i]);
  }
}

// A full server of ids 1000 to 1127 is guarded to the last player. A 129th player at once
// goes unguarded with one console line a level; once a player has left, the next soldier
// of the unguarded one is guarded again, and the leaver's state is nobody's.
TEST_F(GuardedPlayersTest, AFullServerIsGuardedAndA129thPlayerIsToldOfOnceALevel) {
  constexpr int32_t First = 1000, Players = 128;
  std::vector<GameObjectRecord*> soldiers;
  for (int32_t i = 0; i < Players; ++i) soldiers.push_back(&M().Spawn(First + i, i % 2));
  M().Advance(0.05);
  for (int32_t i = 0; i < Players; ++i) M().Hit(*soldiers[i], soldiers[i ^ 1], 25, 50);
  M().Advance(1.0);
  for (int32_t i = 0; i < Players; ++i) {
    const size_t from = Events().size();
    soldiers[i] = &M().Switch(*soldiers[i], i % 3 ? SwitchOrder::NewFirst : SwitchOrder::OldFirst);
    Expect_Held("player " + std::to_string(First + i), Pages(from), from, *soldiers[i], First + i, 2.0, 25, 50);
  }

  // Two more players at once: the first of them is told of, then nobody this level.
  ConsoleCapture console;
  GameObjectRecord* extra = &M().Spawn(2000, 1);
  GameObjectRecord& extra2 = M().Spawn(2001, 1);
  const std::string first_level = console.Finish();
  EXPECT_EQ(first_level, std::string(Full_Line_Start) +
                             "2000 is not guarded until another leaves (said once a level)\n");
  M().Hit(*extra, soldiers[0], 10, 10);
  M().Advance(0.5);
  size_t from = Events().size();
  extra = &M().Switch(*extra, SwitchOrder::NewFirst);
  Expect_Free("the 129th player", Pages(from), from, *extra);

  ConsoleCapture next_level;
  Load_Level_With_Combat_Time("3");
  M().Remove(extra2);
  M().Spawn(2001, 1);
  const std::string second_level = next_level.Finish();
  EXPECT_NE(second_level.find(std::string(Full_Line_Start) + "2001 is not guarded"), std::string::npos)
      << "told of again in the next level: " << second_level;

  // Player 1000, in combat, leaves for good; after half a second his place is free. The
  // 129th player's next soldier takes it and is guarded; he starts out of combat.
  M().Hit(*soldiers[0], soldiers[1], 40, 40);
  M().Advance(0.5);
  M().Leave(*soldiers[0]);
  M().Advance(0.5);
  from = Events().size();
  extra = &M().Switch(*extra, SwitchOrder::OldFirst);
  Expect_Free("the 129th player takes the leaver's place", Pages(from), from, *extra);
  M().Hit(*extra, soldiers[2], 60, 30);
  M().Advance(1.0);
  from = Events().size();
  extra = &M().Switch(*extra, SwitchOrder::NewFirst);
  Expect_Held("the 129th player, now guarded", Pages(from), from, *extra, 2000, 2.0, 60, 30);
}

// The host makes the new soldier some time after it removed the old one. Up to 0.25 s
// later he takes the period over, paged with the seconds that remain after the gap, and the
// period ends on time; later, and with nobody left on the server to count the gap, it has
// ended, as it has when the combat time runs out during the gap. A quick switch just before
// leaves a timer of its gap pending on the soldier that counts the new gap, which must not
// count it too.
TEST_F(GuardedPlayersTest, ANewSoldierAFewFramesLateTakesThePeriodOver) {
  struct Row {
    double delay;
    bool others;        // other soldiers are on the server to count the gap
    bool quick_switch;  // a switch, old soldier first, 0.005 s before the removal
    bool held;
    double removed_at = 1.0;  // seconds into the 3-second period
  };
  const Row rows[] = {
      {0.003, true, false, true},   {0.025, true, false, true},  {0.2, true, false, true},
      {0.25, true, false, true},    {0.265, true, false, false}, {0.6, true, false, false},
      {0.025, false, false, false}, {0.2, true, true, true},     {0.2, true, false, false, 2.9},
  };
  constexpr int32_t Player = 3;
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    const std::string which = "case " + std::to_string(i) + ": removed at " + At(row.removed_at) + ", new soldier " +
                              At(row.delay) + " s late" +
                              (row.others ? "" : ", nobody else on the server") +
                              (row.quick_switch ? ", after a quick switch" : "");
    if (row.others) {
      M().Spawn(Player + 1, 0);
      M().Spawn(Player + 2, 0);
    }
    GameObjectRecord* fighter = &M().Spawn(Player, 1);
    M().Advance(0.05);
    const double hit = M().Now();
    M().Hit(*fighter, &M().Thing(), 30, 20);  // an object without a player: team 0, an enemy
    M().Advance(row.removed_at - (row.quick_switch ? 0.005 : 0.0));
    if (row.quick_switch) {
      fighter = &M().Switch(*fighter, SwitchOrder::OldFirst);
      M().Advance(0.005);
    }
    const size_t from = Events().size();
    GameObjectRecord& fresh = M().Switch_Late(*fighter, row.delay);
    if (!row.held) {
      Expect_Free(which, Pages(from), from, fresh);
      Host().Remove_All_Objects();
      continue;
    }
    Expect_Held(which, Pages(from), from, fresh, Player, 3.0 - row.removed_at - row.delay, 30, 20);
    M().Advance(hit + 3.01 - 2 * Tick - M().Now());
    EXPECT_NE(M().Script_On(fresh, "DamagedSetter"), nullptr) << which << ": two ticks before the end";
    M().Advance(4 * Tick);
    EXPECT_EQ(M().Script_On(fresh, "DamagedSetter"), nullptr) << which << ": two ticks after the end";
    Host().Remove_All_Objects();
  }
}

// A player switches with his old soldier removed first and leaves 0.003 s later, two
// removals within one tick, while the soldier that counts his gap is replaced before,
// between or after them, or after the gap's first tick. Each way the left count ends by
// half a second after the removal: a new player of the same id then starts out of combat.
TEST_F(GuardedPlayersTest, TwoRemovalsWithinATickEndThePeriodWhenTheCarrierIsReplaced) {
  const double carrier_replaced_at[] = {-0.001, 0.001, 0.005, 0.012, 0.3};
  constexpr int32_t Player = 3;
  for (size_t i = 0; i < std::size(carrier_replaced_at); ++i) {
    const std::string which = "case " + std::to_string(i) + ": carrier replaced at " + At(carrier_replaced_at[i]);
    M().Spawn(21, 1);
    GameObjectRecord& enemy = M().Spawn(20, 1);
    GameObjectRecord& fighter = M().Spawn(Player, 0);
    GameObjectRecord* carrier = &M().Spawn(22, 1);  // the newest soldier counts the gaps
    M().Advance(0.05);
    M().Hit(fighter, &enemy, 100, 200);
    M().Advance(1.0);
    const double removal = M().Now();
    bool replaced = carrier_replaced_at[i] < 0;
    if (replaced) carrier = &M().Switch(*carrier, SwitchOrder::NewFirst);
    GameObjectRecord& second = M().Switch(fighter, SwitchOrder::OldFirst);
    // The moments of the case: the leave at 0.003, the carrier's replacement at its own.
    for (const double at : {0.001, 0.003, 0.005, 0.012, 0.3}) {
      M().Advance(removal + at - M().Now());
      if (!replaced && carrier_replaced_at[i] <= at) {
        carrier = &M().Switch(*carrier, SwitchOrder::OldFirst);
        replaced = true;
      }
      if (at == 0.003) M().Leave(second);
    }
    M().Advance(removal + 0.5 - M().Now());
    const size_t from = Events().size();
    GameObjectRecord& rejoined = M().Spawn(Player, 0);
    Expect_Free(which, Pages(from), from, rejoined);
    Host().Remove_All_Objects();
  }
}

// A hit at any moment of a soldier's first 0.01 s, before his countdown's first tick,
// puts him in combat for the whole period: a free switch a second later is paged and
// restored, and the refill blocker holds him meanwhile. Each case is a player new to the
// server, with no seconds remaining from before.
TEST_F(GuardedPlayersTest, AHitInASoldiersFirstMomentStartsAFullPeriod) {
  const double hit_after_creation[] = {0.0, 0.004, 0.009, 0.01};
  GameObjectRecord& enemy = M().Spawn(5, 1);
  for (size_t i = 0; i < std::size(hit_after_creation); ++i) {
    const std::string which = "hit " + At(hit_after_creation[i]) + " s after the creation";
    const int32_t Player = 40 + int32_t(i);
    GameObjectRecord& fighter = M().Spawn(Player, 0);
    M().Attach(fighter, "vantor_block_refill");
    M().Advance(hit_after_creation[i]);
    M().Hit(fighter, &enemy, 45, 15);
    M().Advance(0.2);
    Match::Refill(fighter, 100, 100);
    size_t from = Events().size();
    M().Advance(0.5);
    EXPECT_TRUE(Logged(Id(fighter) + ": health set to 45", from)) << which << ": held";
    M().Advance(0.3);
    from = Events().size();
    GameObjectRecord& fresh = M().Switch(fighter, SwitchOrder::OldFirst);
    Expect_Held(which, Pages(from), from, fresh, Player, 2.0, 45, 15);
  }
}

// A level load while the counts of removed soldiers wait ends their periods: the same ids
// rejoining within the quarter second start out of combat, and a period started after the
// load is counted as any other.
TEST_F(GuardedPlayersTest, ALevelLoadWhileACountWaitsEndsItForTheSameIdsRejoining) {
  const int32_t ids[] = {5, 133};
  GameObjectRecord& enemy = M().Spawn(9, 1);
  GameObjectRecord* soldiers[] = {&M().Spawn(ids[0], 0), &M().Spawn(ids[1], 0)};
  M().Advance(0.05);
  for (GameObjectRecord* soldier : soldiers) M().Hit(*soldier, &enemy, 30, 30);
  M().Advance(1.0);
  for (GameObjectRecord* soldier : soldiers) M().Remove(*soldier);
  M().Advance(0.005);
  Load_Level_With_Combat_Time("3");
  M().Advance(0.1);
  for (size_t i = 0; i < std::size(ids); ++i) {
    const size_t from = Events().size();
    soldiers[i] = &M().Spawn(ids[i], 0);
    Expect_Free("player " + std::to_string(ids[i]) + " rejoining", Pages(from), from, *soldiers[i]);
  }
  M().Hit(*soldiers[1], &enemy, 70, 35);
  M().Advance(1.0);
  for (size_t i = 0; i < std::size(ids); ++i) {
    const size_t from = Events().size();
    const std::string which = "player " + std::to_string(ids[i]) + " after the load";
    soldiers[i] = &M().Switch(*soldiers[i], SwitchOrder::NewFirst);
    if (i == 0)
      Expect_Free(which, Pages(from), from, *soldiers[i]);
    else
      Expect_Held(which, Pages(from), from, *soldiers[i], ids[i], 2.0, 70, 35);
  }
}

}  // namespace
}  // namespace sim
