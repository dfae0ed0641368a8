// The guard's own edges: the soldier that counts other players' gaps belongs to a player
// the full table cannot hold; the console line for such a player once a level, whatever the
// order of leaves and joins; the allocator failing the new countdown of a take-over; and
// the gap that the wrap of the gaps' numbering gives the first timer number.
#include <string>
#include <vector>

#include "tests/e2e/refill_guard_fixture.h"
#include "tests/sim/console_capture.h"

namespace sim {
namespace {

constexpr int32_t Table_Size = 128;  // players guarded at once
// The gaps' numbering (tests/e2e/long_horizon_test.cpp states it too): the timer of a gap is
// 1000 + its player's entry + 128 x its sequence, which goes round after 4096 gaps.
constexpr int Gap_Sequences = 4096;
constexpr int First_Gap_Timer = 1000;
constexpr const char* Full_Line_Start = "brakewater.dll: more than 128 players at once: player ";

class GuardEdgesTest : public GuardTest {
 protected:
  void SetUp() override {
    GuardTest::SetUp();
    Load_Level_With_Combat_Time("3");
  }

  // Gap timers: the timers of a combat player script numbered 1000 and up.
  static size_t Gap_Ticks_On(const GameObjectRecord& soldier, size_t from) {
    size_t ticks = 0;
    for (const std::string& event : Logged_From(from, "vantor_combat_player on " + Id(soldier) + ": timer "))
      ticks += std::atoi(event.c_str() + event.find(": timer ") + 8) >= 1000;
    return ticks;
  }

  void Expect_Paged(const std::string& which, size_t from, const GameObjectRecord& soldier, int32_t player,
                    double seconds, float health, float armor) {
    const std::vector<std::string> pages = Pages(from);
    ASSERT_EQ(pages.size(), 1u) << which;
    int32_t paged_player = -1;
    double paged_seconds = -1;
    ASSERT_TRUE(Parse_Page(pages[0], &paged_player, &paged_seconds)) << which << ": " << pages[0];
    EXPECT_EQ(paged_player, player) << which << ": " << pages[0];
    EXPECT_NEAR(paged_seconds, seconds, 0.015) << which << ": " << pages[0];
    EXPECT_TRUE(Logged(Id(soldier) + ": health set to " + At(health), from)) << which;
    EXPECT_TRUE(Logged(Id(soldier) + ": armor set to " + At(armor), from)) << which;
  }
  void Expect_Clean(const std::string& which, size_t from, GameObjectRecord& soldier) {
    EXPECT_TRUE(Pages(from).empty()) << which << ": " << Pages(from).front();
    EXPECT_EQ(Count(Id(soldier) + ": health set", from), 0u) << which;
    EXPECT_EQ(Count(Id(soldier) + ": armor set", from), 0u) << which;
    EXPECT_EQ(M().Script_On(soldier, "DamagedSetter"), nullptr) << which << ": a countdown";
  }
};

// A full table, and the newest soldier on the server, which counts every gap, is the
// unguarded 129th player's. Four players in combat lose their soldiers in one moment: two
// come back within the quarter second and are held at the remainder, two have left and
// their periods end, freeing their places. The 129th player's soldier goes at the case's
// moment of the gaps (or never): they move on to another soldier and nothing changes.
TEST_F(GuardEdgesTest, GapsCountedOnAnUnguardedPlayersSoldierGoOnWhenItGoes) {
  const double carrier_goes_at[] = {-1, 0.0, 0.005, 0.1, 0.2};
  for (size_t i = 0; i < std::size(carrier_goes_at); ++i) {
    const std::string which = "case " + std::to_string(i) + ": the 129th player's soldier goes at " +
                              (carrier_goes_at[i] < 0 ? std::string("no time") : At(carrier_goes_at[i]));
    std::vector<GameObjectRecord*> soldiers;
    for (int32_t p = 0; p < Table_Size; ++p) soldiers.push_back(&M().Spawn(100 + p, p % 2));
    GameObjectRecord* unguarded = &M().Spawn(900, 1);
    M().Advance(0.05);
    const double hit = M().Now();
    for (int32_t p = 0; p < 4; ++p) M().Hit(*soldiers[p], soldiers[p + 5], 10.0f * float(p + 1), 5.0f * float(p + 1));
    M().Advance(1.0);
    const double removal = M().Now();
    const size_t removed_from = Events().size();
    for (int32_t p = 0; p < 4; ++p) (p < 2 ? M().Remove(*soldiers[p]) : M().Leave(*soldiers[p]));
    // Player 100 comes back at 0.1 s, 101 at 0.25 s; 102 and 103 have left for good.
    const double back_at[] = {0.1, 0.25};
    bool carrier_gone = carrier_goes_at[i] < 0;
    for (const double at : {0.0, 0.005, 0.1, 0.2, 0.25}) {
      M().Advance(removal + at - M().Now());
      if (!carrier_gone && carrier_goes_at[i] <= at) {
        if (at >= 0.01) {
          EXPECT_GT(Gap_Ticks_On(*unguarded, removed_from), 0u) << which << ": it counted the gaps";
        }
        M().Remove(*unguarded);
        carrier_gone = true;
      }
      for (int32_t p = 0; p < 2; ++p) {
        if (at != back_at[p]) continue;
        const size_t from = Events().size();
        soldiers[p] = &M().Spawn(100 + p, p % 2);
        Expect_Paged(which + ", player " + std::to_string(100 + p) + " back at " + At(at), from, *soldiers[p], 100 + p,
                     3.0 - (removal + at - hit), 10.0f * float(p + 1), 5.0f * float(p + 1));
      }
    }
    if (carrier_goes_at[i] < 0) {
      EXPECT_GE(Gap_Ticks_On(*unguarded, removed_from), 25u) << which << ": it counted them";
    }
    M().Advance(removal + 0.27 - M().Now());
    // The leavers' periods have ended: the same ids rejoining start clean, and their places
    // are free for two new players, who are guarded.
    for (int32_t p = 2; p < 4; ++p) {
      const size_t from = Events().size();
      soldiers[p] = &M().Spawn(100 + p, p % 2);
      Expect_Clean(which + ", player " + std::to_string(100 + p) + " rejoining", from, *soldiers[p]);
    }
    // The periods of the two who came back end on time, 3.01 s after the hit.
    M().Advance(hit + 3.0 - M().Now());
    for (int32_t p = 0; p < 2; ++p)
      EXPECT_NE(M().Script_On(*soldiers[p], "DamagedSetter"), nullptr) << which << ": player " << 100 + p << " at 3 s";
    M().Advance(0.02);
    for (int32_t p = 0; p < 2; ++p) {
      const size_t from = Events().size();
      soldiers[p] = &M().Switch(*soldiers[p], SwitchOrder::OldFirst);
      Expect_Clean(which + ", player " + std::to_string(100 + p) + " after the end", from, *soldiers[p]);
    }
    Host().Remove_All_Objects();
  }
}

enum class Event { Leave, First_Newcomer, Second_Newcomer };

// A full server: a player out of combat leaves, a newcomer takes his place, and a further
// newcomer arrives, in every order. Exactly one console line a level names the first player
// who found the table full. Whoever finds a free place, on arrival or at his first hit, is
// guarded; the other is not.
TEST_F(GuardEdgesTest, OnAFullServerTheLineForAPlayerBeyondTheTableComesOnceALevelWhateverTheOrder) {
  const std::vector<std::vector<Event>> orders = {
      {Event::Leave, Event::First_Newcomer, Event::Second_Newcomer},
      {Event::Leave, Event::Second_Newcomer, Event::First_Newcomer},
      {Event::First_Newcomer, Event::Leave, Event::Second_Newcomer},
      {Event::First_Newcomer, Event::Second_Newcomer, Event::Leave},
      {Event::Second_Newcomer, Event::Leave, Event::First_Newcomer},
      {Event::Second_Newcomer, Event::First_Newcomer, Event::Leave},
  };
  constexpr int32_t First_Newcomer = 5000, Second_Newcomer = 6000;
  for (size_t i = 0; i < orders.size(); ++i) {
    for (int level = 0; level < 2; ++level) {
      const std::string which = "order " + std::to_string(i) + ", level " + std::to_string(level);
      ConsoleCapture console;
      Load_Level_With_Combat_Time("3");
      std::vector<GameObjectRecord*> soldiers;
      for (int32_t p = 0; p < Table_Size; ++p) soldiers.push_back(&M().Spawn(200 + p, p % 2));
      M().Advance(0.05);
      int32_t told_of = -1;
      bool guarded[2] = {};
      GameObjectRecord* newcomer[2] = {};
      int entries = Table_Size;  // taken
      for (const Event event : orders[i]) {
        if (event == Event::Leave) {
          M().Leave(*soldiers[0]);
          --entries;
          continue;
        }
        const int n = event == Event::First_Newcomer ? 0 : 1;
        const int32_t id = n == 0 ? First_Newcomer : Second_Newcomer;
        newcomer[n] = &M().Spawn(id, 0);
        guarded[n] = entries < Table_Size;
        if (guarded[n]) ++entries;
        else if (told_of < 0) told_of = id;
        M().Advance(0.005);
      }
      // Both are hit, then switch: whoever finds a free place at his hit is guarded from it.
      for (int n = 0; n < 2; ++n) {
        M().Hit(*newcomer[n], soldiers[1], 40, 30);
        if (!guarded[n] && entries < Table_Size) guarded[n] = true, ++entries;
      }
      M().Advance(0.5);
      size_t switched_from[2] = {};
      for (int n = 0; n < 2; ++n) {
        switched_from[n] = Events().size();
        newcomer[n] = &M().Switch(*newcomer[n], SwitchOrder::NewFirst);
      }
      const std::string lines = console.Finish();
      const size_t at = lines.find(Full_Line_Start);
      ASSERT_NE(at, std::string::npos) << which << ":\n" << lines;
      EXPECT_EQ(lines.substr(at), std::string(Full_Line_Start) + std::to_string(told_of) +
                                      " is not guarded until another leaves (said once a level)\n")
          << which;
      for (int n = 0; n < 2; ++n) {
        const int32_t id = n == 0 ? First_Newcomer : Second_Newcomer;
        std::vector<std::string> pages;
        for (const std::string& page : Pages(switched_from[n])) {
          int32_t player = -1;
          double seconds = -1;
          if (Parse_Page(page, &player, &seconds) && player == id) pages.push_back(page);
        }
        if (!guarded[n]) {
          EXPECT_TRUE(pages.empty()) << which << ", the newcomer beyond the table: " << pages.front();
          continue;
        }
        ASSERT_EQ(pages.size(), 1u) << which << ", the newcomer in the free place";
        EXPECT_NEAR(Paged_Seconds(pages[0]), 2.5, 0.015) << which << ": " << pages[0];
        EXPECT_TRUE(Logged(Id(*newcomer[n]) + ": health set to 40", switched_from[n])) << which;
        EXPECT_TRUE(Logged(Id(*newcomer[n]) + ": armor set to 30", switched_from[n])) << which;
      }
      Host().Remove_All_Objects();
    }
  }
}

// The host allocator fails the countdown that a new soldier would carry on: the switch
// itself is held, then the period has ended. No count waits frozen in the entry, and no
// stale page or hold comes later: at his next switch, after his death, or under a hold.
// A later period is counted as any other.
TEST_F(GuardEdgesTest, WhenTheTakenOverCountdownCannotBeAllocatedThePeriodEndsCleanly) {
  struct Row {
    const char* what;
    SwitchOrder order;
    double late;  // the new soldier this many seconds after the removal (0: a switch in one moment)
  };
  const Row rows[] = {
      {"new soldier first", SwitchOrder::NewFirst, 0},
      {"old soldier first", SwitchOrder::OldFirst, 0},
      {"new soldier 0.1 s late", SwitchOrder::OldFirst, 0.1},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    const std::string which = std::string("case ") + std::to_string(i) + " (" + row.what + ")";
    // The allocations of the switch fail one at a time, each in a fresh try, until the one
    // that failed was the countdown's.
    int32_t player = 0;
    GameObjectRecord* enemy = nullptr;
    GameObjectRecord* soldier = nullptr;
    size_t from = 0;
    bool failed_the_countdown = false;
    for (int n = 1; n <= 8 && !failed_the_countdown; ++n) {
      Host().Remove_All_Objects();
      player = 30 + 10 * int32_t(i) + n;
      enemy = &M().Spawn(player + 100, 1);
      soldier = &M().Spawn(player, 0);
      M().Advance(0.05);
      M().Hit(*soldier, enemy, 60, 30);
      M().Advance(1.0);
      from = Events().size();
      if (row.late > 0) {
        M().Remove(*soldier);
        M().Advance(row.late);
        Allocator().Fail_Allocation(uint64_t(n));
        soldier = &M().Spawn(player, 0);
      } else {
        Allocator().Fail_Allocation(uint64_t(n));
        soldier = &M().Switch(*soldier, row.order);
      }
      Allocator().Fail_Allocation(0);
      failed_the_countdown =
          Take_Faults() == std::vector<std::string>{"attach DamagedSetter to " + Id(*soldier) + ": no such script"};
    }
    ASSERT_TRUE(failed_the_countdown) << which;
    Expect_Paged(which + ", the switch itself", from, *soldier, player, 2.0 - row.late, 60, 30);

    M().Attach(*soldier, "vantor_block_refill");
    Match::Refill(*soldier, 100, 100);
    from = Events().size();
    M().Advance(0.6);
    EXPECT_EQ(Count(Id(*soldier) + ": health set", from), 0u) << which << ": held after the period's end";
    from = Events().size();
    soldier = &M().Switch(*soldier, row.order);
    Expect_Clean(which + ", the next switch", from, *soldier);
    M().Kill(*soldier, enemy);
    M().Remove(*soldier);
    from = Events().size();
    soldier = &M().Spawn(player, 0);
    Expect_Clean(which + ", after his death", from, *soldier);

    M().Hit(*soldier, enemy, 20, 10);
    M().Advance(0.5);
    from = Events().size();
    soldier = &M().Switch(*soldier, row.order);
    Expect_Paged(which + ", a later period", from, *soldier, player, 2.5, 20, 10);
    Host().Remove_All_Objects();
  }
}

struct FirstTimerRow {
  const char* name;
  bool leaves;  // the player leaves; otherwise his new soldier comes 0.2 s after the removal
};

void PrintTo(const FirstTimerRow& row, std::ostream* out) { *out << row.name; }

class FirstGapTimerTest : public GuardEdgesTest, public ::testing::WithParamInterface<FirstTimerRow> {};

// The process's 4096th gap takes the first timer number: the sequence has gone round to 0,
// and the gap is of the table's first entry, the first player who came. Another player's
// 4095 switches make the gaps before it. That gap is counted like any other: a new soldier
// 0.2 s after the removal is held at the remainder, and a player who left has his period
// ended after the quarter second, so that he comes back clean.
TEST_P(FirstGapTimerTest, TheGapNumberedFirstIsCountedLikeAnyOther) {
  const FirstTimerRow& row = GetParam();
  M().Sell("costly", 300, 300);
  GameObjectRecord* first = &M().Spawn(10, 0);
  GameObjectRecord& enemy = M().Spawn(11, 1);
  GameObjectRecord* switcher = &M().Spawn(12, 1);
  M().Advance(0.05);
  M().Hit(*switcher, first, 50, 50);
  for (int gap = 1; gap < Gap_Sequences; ++gap) {
    switcher = &M().Switch(*switcher, SwitchOrder::OldFirst, "costly");
    // The gaps' pending timers, taken over at once, run out now and then rather than pile up.
    if (gap % 64 == 0) M().Advance(0.01);
  }
  M().Advance(0.05);
  Clear_Events();
  const double hit = M().Now();
  M().Hit(*first, &enemy, 60, 30);
  M().Advance(0.5);
  const size_t removed_from = Events().size();
  row.leaves ? M().Leave(*first) : M().Remove(*first);
  M().Advance(row.leaves ? 0.27 : 0.2);
  const size_t from = Events().size();
  first = &M().Spawn(10, 0);
  EXPECT_GT(Count("vantor_combat_player on " + Id(*switcher) + ": timer " + std::to_string(First_Gap_Timer) + " at",
                  removed_from),
            0u)
      << "the gap did not take the first timer number: the numbering differs from the one stated here";
  if (row.leaves)
    Expect_Clean("back after he left", from, *first);
  else
    Expect_Paged("back 0.2 s after the removal", from, *first, 10, 3.0 - (M().Now() - hit), 60, 30);
}

INSTANTIATE_TEST_SUITE_P(Rows, FirstGapTimerTest,
                         ::testing::Values(FirstTimerRow{"NewSoldierWithinTheQuarterSecond", false},
                                           FirstTimerRow{"PlayerLeaves", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sim
