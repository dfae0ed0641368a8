// Combat periods of the loaded plug-in, seen from the host: which hits start one, a
// restart, its length in countdown ticks, death, and what a tick costs.
#include "tests/e2e/refill_guard_fixture.h"

namespace sim {
namespace {

enum class Damager { EnemyOnFoot, TeamMate, Himself, Nobody, EnemyInVehicle, ObjectWithoutPlayer };

struct StartCase {
  const char* what;
  int32_t victim_team;
  Damager damager;
  bool starts;
};

// Each case: a player in combat (so that the refill hold shows his recorded fractions)
// takes the case's hit, which leaves him at 60 health and 40 armor; then his health and
// armor rise. The hold puts back the fractions of the case's hit: they are recorded
// whoever the damager. A new countdown comes only with a hit that starts a period.
TEST_F(GuardTest, OnlyAnEnemySoldierOnFootStartsAPeriodAndEveryHitRecordsTheFractions) {
  const StartCase cases[] = {
      {"enemy soldier on foot", 0, Damager::EnemyOnFoot, true},
      {"enemy soldier on foot, victim on team 1", 1, Damager::EnemyOnFoot, true},
      {"team mate", 0, Damager::TeamMate, false},
      {"himself", 1, Damager::Himself, false},
      {"no damager, victim on team 0", 0, Damager::Nobody, false},
      {"no damager, victim on team 1", 1, Damager::Nobody, false},
      {"enemy soldier in a vehicle", 0, Damager::EnemyInVehicle, false},
      {"object without player, victim on team 1", 1, Damager::ObjectWithoutPlayer, true},
      {"object without player, victim on team 0", 0, Damager::ObjectWithoutPlayer, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const StartCase& c = cases[i];
    const int32_t player = 10 + int32_t(i) * 3;
    GameObjectRecord& victim = M().Spawn(player, c.victim_team);
    GameObjectRecord& enemy = M().Spawn(player + 1, 1 - c.victim_team);
    GameObjectRecord& mate = M().Spawn(player + 2, c.victim_team);
    M().Attach(victim, "vantor_block_refill");
    M().Advance(0.05);
    M().Hit(victim, &enemy, 100, 100);  // in combat, fractions 1 and 1
    M().Advance(0.05);

    GameObjectRecord* damager = nullptr;
    switch (c.damager) {
      case Damager::EnemyOnFoot: damager = &enemy; break;
      case Damager::TeamMate: damager = &mate; break;
      case Damager::Himself: damager = &victim; break;
      case Damager::Nobody: break;
      case Damager::EnemyInVehicle: damager = &enemy, Match::Enter_Vehicle(enemy, M().Vehicle()); break;
      case Damager::ObjectWithoutPlayer: damager = &M().Thing(); break;
    }
    const size_t from = Events().size();
    M().Hit(victim, damager, 60, 40);
    EXPECT_EQ(Count("DamagedSetter on " + Id(victim) + ": created", from), c.starts ? 1u : 0u)
        << "case " << i << " (" << c.what << ")";
    EXPECT_EQ(Count("DamagedSetter on " + Id(victim) + ": destroy requested", from), c.starts ? 1u : 0u)
        << "case " << i << " (" << c.what << "): a restart asks the running countdown to go";

    M().Refill(victim, 100, 100);
    M().Advance(0.5);
    EXPECT_TRUE(Logged(Id(victim) + ": health set to 60", from)) << "case " << i << " (" << c.what << ")";
    EXPECT_TRUE(Logged(Id(victim) + ": armor set to 40", from)) << "case " << i << " (" << c.what << ")";
    Host().Remove_All_Objects();
  }
}

// A new hit from enemy infantry during a period: the running countdown goes, a new one
// counts the full period from that hit and takes the start fractions anew.
TEST_F(GuardTest, ARestartCountsTheFullPeriodAgainWithNewStartFractions) {
  GameObjectRecord& victim = M().Spawn(3, 0);
  GameObjectRecord& enemy = M().Spawn(4, 1);
  M().Advance(0.05);
  M().Hit(victim, &enemy, 80, 50);
  void* first = M().Script_On(victim, "DamagedSetter");
  M().Advance(3.0);

  const size_t from = Events().size();
  const double restart = M().Now();
  M().Hit(victim, &enemy, 50, 25);
  const std::string v = "DamagedSetter on " + Id(victim) + ": ";
  // The running countdown still receives this hit (it comes after the combat player on
  // the soldier) and is destroyed when the event is over.
  EXPECT_EQ(Logged_From(from, v), (std::vector<std::string>{v + "destroy requested", v + "created",
                                                             v + "damaged by " + Id(enemy), v + "destroyed"}));
  EXPECT_FALSE(Host().Is_Live(first));

  M().Advance(4.0);
  M().Remove(victim);
  GameObjectRecord& fresh = M().Spawn(3, 0, "free", 200, 40);  // a free character: restored
  EXPECT_TRUE(Logged(Id(fresh) + ": health set to 100", from)) << "200 x 0.5, the fraction at the restart";
  EXPECT_TRUE(Logged(Id(fresh) + ": armor set to 10", from)) << "40 x 0.25";

  M().Advance(5.0);
  EXPECT_EQ(Ticks_Until_Destroy_Request(fresh), 400) << "the full period of 8 s after the restart, 4 s of it here";
  EXPECT_TRUE(Logged("DamagedSetter on " + Id(fresh) + ": timer 1 at " + At(restart + 8.0), from));
  EXPECT_EQ(Count(v + "destroy requested", from), 2u) << "the replaced countdown, and the one detached with its soldier";
}

struct LengthCase {
  const char* combat_time;  // as the settings file gives it
  int ticks;                // the tick that ends the period
  const char* paged;        // the seconds a page tells just before that tick
};

// The period ends at the first tick whose 32-bit sum of 0.01 steps reaches the combat time
// in force: 100 steps stay just below 1.0. Until then the player is in combat, also before
// the first tick.
TEST_F(GuardTest, ThePeriodEndsAtTheFirstTickWhoseSumReachesTheCombatTime) {
  const LengthCase cases[] = {
      {"8", 800, "0.009912"},
      {"1", 101, "0.000001"},
      {"0.01", 1, "0.010000"},  // the first step equals it exactly; before it, the whole period
      {"0", 1, "0.000000"},     // a period of 0 or below pages 0
      {"-2", 1, "0.000000"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const LengthCase& c = cases[i];
    Load_Level_With_Combat_Time(c.combat_time);
    const int32_t player = 50 + int32_t(i);
    GameObjectRecord& victim = M().Spawn(player, 0);
    GameObjectRecord& enemy = M().Spawn(player + 10, 1);
    M().Advance(0.05);
    M().Hit(victim, &enemy, 70, 70);
    M().Advance(0.01 * (c.ticks - 1) + 0.005);
    EXPECT_EQ(Ticks_Until_Destroy_Request(victim), -1) << "case " << i << ": " << c.combat_time;
    size_t from = Events().size();
    GameObjectRecord& switched = M().Spawn(player, 0);  // takes the period over
    EXPECT_EQ(Pages(from), (std::vector<std::string>{Page_Line(player, c.paged)}))
        << "case " << i << ": " << c.combat_time << ", in combat after " << c.ticks - 1 << " ticks";

    M().Advance(0.01);
    EXPECT_EQ(Ticks_Until_Destroy_Request(victim), c.ticks - 1) << "case " << i << ": handed over";
    EXPECT_EQ(Ticks_Until_Destroy_Request(switched), 1) << "case " << i << ": " << c.combat_time;
    from = Events().size();
    GameObjectRecord& later = M().Spawn(player, 0);
    EXPECT_TRUE(Pages(from).empty()) << "case " << i << ": out of combat, but " << Pages(from).front();
    EXPECT_EQ(Count(Id(later) + ": health set", from), 0u) << "case " << i;
    Host().Remove_All_Objects();
  }
}

// A level load that changes the combat time during a running countdown: from the next
// tick on the countdown counts towards the new value (the level load itself has ended the
// player's period; the countdown of a soldier that outlives it still runs its course).
TEST_F(GuardTest, TheCountdownReadsTheCombatTimeInForceAtEveryTick) {
  GameObjectRecord& victim = M().Spawn(60, 0);
  GameObjectRecord& enemy = M().Spawn(61, 1);
  M().Advance(0.05);
  M().Hit(victim, &enemy, 70, 70);
  M().Advance(1.005);  // 100 ticks towards 8 s
  Load_Level_With_Combat_Time("2");
  M().Advance(1.5);
  EXPECT_EQ(Ticks_Until_Destroy_Request(victim), 201) << "the first tick whose sum reaches 2.0";
}

// The countdown asks the host for its soldier's player at every tick, and counts the period
// of the player it started for only while the host names him. The host gives the soldier to
// another player 1 s into a 4 s period: from then on the player's seconds stay as they
// stood; given back, the countdown counts them again. The player's next soldier, a free
// character, is paged what stands.
TEST_F(GuardTest, TheCountdownFollowsItsSoldiersPlayerAsTheHostAnswersAtEveryTick) {
  struct Row {
    const char* what;
    double back_at;  // seconds after the hit at which the soldier is his again; < 0: never
    double paged;    // the page at 2 s
  };
  const Row rows[] = {
      {"another player's from 1 s", -1, 3.0},
      {"another player's from 1 s, his again from 1.5 s", 1.5, 2.0},
  };
  Load_Level_With_Combat_Time("4");
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    const std::string which = "case " + std::to_string(i) + " (" + row.what + ")";
    const int32_t player = 40 + 10 * int32_t(i), other = player + 1;
    GameObjectRecord& soldier = M().Spawn(player, 0);
    GameObjectRecord& enemy = M().Spawn(player + 2, 1);
    M().Advance(0.05);
    const double hit = M().Now();
    M().Hit(soldier, &enemy, 70, 40);
    M().Advance(1.005);
    Match::Give_To(soldier, other, 0);
    if (row.back_at >= 0) {
      M().Advance(hit + row.back_at + 0.005 - M().Now());
      Match::Give_To(soldier, player, 0);
    }
    M().Advance(hit + 2.005 - M().Now());
    const size_t from = Events().size();
    GameObjectRecord& next = M().Spawn(player, 0);
    const std::vector<std::string> pages = Pages(from);
    ASSERT_EQ(pages.size(), 1u) << which << ": still in combat";
    EXPECT_NEAR(Paged_Seconds(pages[0]), row.paged, 0.005) << which << ": " << pages[0];
    EXPECT_TRUE(Logged(Id(next) + ": health set to 70", from)) << which;
    Host().Remove_All_Objects();
  }
}

// Death ends combat at once. The host here goes on delivering the dead soldier's countdown
// ticks: that countdown still ends and asks to go, but leaves alone the period that the
// player's next soldier has started meanwhile.
TEST_F(GuardTest, DeathEndsCombatAtOnceAndTheDeadSoldiersCountdownLeavesALaterPeriodAlone) {
  GameObjectRecord& first = M().Spawn(8, 1);
  GameObjectRecord& enemy = M().Spawn(9, 0);
  M().Advance(0.05);
  const double start = M().Now();
  M().Hit(first, &enemy, 30, 0);
  M().Advance(1.0);
  M().Kill(first, &enemy);

  size_t from = Events().size();
  GameObjectRecord& second = M().Spawn(8, 1);
  EXPECT_TRUE(Pages(from).empty()) << "dead, so out of combat: " << Pages(from).front();
  EXPECT_EQ(Count(Id(second) + ": health set", from), 0u) << "no restore";

  M().Advance(1.0);
  M().Hit(second, &enemy, 50, 50);  // a new period, 2 s after the first began
  M().Advance(start + 8.5 - M().Now());
  EXPECT_EQ(Ticks_Until_Destroy_Request(first), 800) << "the dead soldier's countdown ran its course";

  from = Events().size();
  M().Spawn(8, 1);
  const std::vector<std::string> pages = Pages(from);
  ASSERT_EQ(pages.size(), 1u) << "the later period still runs";
  EXPECT_NEAR(Paged_Seconds(pages[0]), 1.5, 0.01) << pages[0] << ": the seconds of the later period, 6.5 s in";
}

// A countdown tick makes no host allocation; a restart makes exactly one, the new countdown.
TEST_F(GuardTest, TicksAllocateNothingAndARestartOnlyItsNewCountdown) {
  GameObjectRecord& victim = M().Spawn(20, 0);
  GameObjectRecord& enemy = M().Spawn(21, 1);
  M().Attach(victim, "vantor_block_refill");
  M().Advance(0.05);
  M().Hit(victim, &enemy, 90, 90);

  uint64_t mark = Allocator().Mark();
  const size_t from = Events().size();
  M().Advance(5.0);
  ASSERT_EQ(Count("DamagedSetter on " + Id(victim) + ": timer 1", from), 500u);
  EXPECT_EQ(Allocator().Allocations_Since(mark), 0u) << "over 500 ticks and 10 holds";

  mark = Allocator().Mark();
  M().Hit(victim, &enemy, 80, 80);
  EXPECT_EQ(Allocator().Allocations_Since(mark), 1u);
}

}  // namespace
}  // namespace sim
