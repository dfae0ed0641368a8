// A free switch in a period's first 0.01 s, before its countdown has ticked: the page tells
// the period's true remainder and the new soldier is held at the period's start fractions,
// in either host order, after a restart, after a costly switch, and for a period of 0 or
// below, also when the hit came in the soldier's first 0.01 s. A switch after some ticks
// pages what the ticks left, as before.
#include "tests/e2e/refill_guard_fixture.h"

namespace sim {
namespace {

struct FirstTickCase {
  const char* what;
  const char* combat_time;
  double restart_after;      // a second hit this many seconds after the first (0: none)
  double costly_after;       // a switch to a costly character this many seconds after the last hit (<0: none)
  double switch_after;       // the free switch, seconds after the last hit
  SwitchOrder order;
  const char* paged;         // the seconds of the page, as printed
  double hit_after_spawn = 0.05;  // the first hit, seconds after the soldier came
};

// The first hit leaves 80 health and 50 armor of 100, a restarting one 30 and 20.
const FirstTickCase Cases[] = {
    {"in the moment of the hit, new soldier first", "4", 0, -1, 0, SwitchOrder::NewFirst, "4.000000"},
    {"in the moment of the hit, old soldier first", "4", 0, -1, 0, SwitchOrder::OldFirst, "4.000000"},
    {"0.005 s after the hit, new soldier first", "4", 0, -1, 0.005, SwitchOrder::NewFirst, "4.000000"},
    {"0.005 s after the hit, old soldier first", "4", 0, -1, 0.005, SwitchOrder::OldFirst, "4.000000"},
    {"0.005 s after a restart 1.5 s into the period", "4", 1.5, -1, 0.005, SwitchOrder::OldFirst, "4.000000"},
    {"0.005 s after a restart, in the moment of it", "4", 1.5, -1, 0, SwitchOrder::NewFirst, "4.000000"},
    {"a costly switch 0.005 s after the hit, a free one 0.007 s later", "4", 0, 0.005, 0.012, SwitchOrder::NewFirst,
     "4.000000"},
    {"the same, old soldiers first", "4", 0, 0.005, 0.012, SwitchOrder::OldFirst, "4.000000"},
    {"a period of 0", "0", 0, -1, 0.005, SwitchOrder::OldFirst, "0.000000"},
    {"a period below 0", "-2", 0, -1, 0.005, SwitchOrder::NewFirst, "0.000000"},
    // The hit in the soldier's first 0.01 s, the switch after the soldier's own first timer
    // (which takes 0.0001 s off) and before the countdown's first tick: still in combat.
    {"a period of 0, hit in the soldier's first 0.01 s", "0", 0, -1, 0.007, SwitchOrder::NewFirst, "0.000000",
     0.005},
    {"a period of 0.0001, hit in the soldier's first 0.01 s", "0.0001", 0, -1, 0.007, SwitchOrder::OldFirst,
     "0.000000", 0.005},
    {"a period of 0.00005, hit in the soldier's first 0.01 s", "0.00005", 0, -1, 0.007, SwitchOrder::NewFirst,
     "0.000000", 0.005},
    // After ticks, what the ticks have counted, as before.
    {"three ticks after the hit", "3", 0, -1, 0.035, SwitchOrder::NewFirst, "2.970000"},
};

TEST_F(GuardTest, AFreeSwitchInAPeriodsFirstTickPagesItsTrueRemainderAndHoldsItsStartFractions) {
  M().Sell("costly", 300, 300);
  for (size_t i = 0; i < std::size(Cases); ++i) {
    const FirstTickCase& c = Cases[i];
    const std::string which = "case " + std::to_string(i) + " (" + c.what + ")";
    Load_Level_With_Combat_Time(c.combat_time);
    const int32_t player = 20 + int32_t(i);
    GameObjectRecord* soldier = &M().Spawn(player, 0);
    GameObjectRecord& enemy = M().Spawn(player + 100, 1);
    M().Advance(c.hit_after_spawn);
    M().Hit(*soldier, &enemy, 80, 50);
    float health = 80, armor = 50;
    if (c.restart_after > 0) {
      M().Advance(c.restart_after);
      M().Hit(*soldier, &enemy, 30, 20);
      health = 30, armor = 20;
    }
    if (c.costly_after >= 0) {
      M().Advance(c.costly_after);
      size_t from = Events().size();
      soldier = &M().Switch(*soldier, c.order, "costly");
      EXPECT_TRUE(Pages(from).empty()) << which << ": a costly character is not paged: " << Pages(from).front();
      M().Advance(c.switch_after - c.costly_after);
    } else {
      M().Advance(c.switch_after);
    }
    const size_t from = Events().size();
    soldier = &M().Switch(*soldier, c.order);
    EXPECT_EQ(Pages(from), std::vector<std::string>{Page_Line(player, c.paged)}) << which;
    EXPECT_TRUE(Logged(Id(*soldier) + ": health set to " + At(health), from)) << which;
    EXPECT_TRUE(Logged(Id(*soldier) + ": armor set to " + At(armor), from)) << which;
    Host().Remove_All_Objects();
  }
}

}  // namespace
}  // namespace sim
