// A player who switches to a free character during combat: the page line, and the new
// soldier held at the fractions his period started with.
#include "tests/e2e/refill_guard_fixture.h"

namespace sim {
namespace {

TEST_F(GuardTest, APlayerInCombatIsPagedOnAFreeCharacterWithTheExactLine) {
  Load_Level_With_Combat_Time("5.26");
  GameObjectRecord& victim = M().Spawn(3, 0);
  GameObjectRecord& enemy = M().Spawn(4, 1);
  M().Advance(0.05);
  M().Hit(victim, &enemy, 75, 20);
  M().Advance(0.01);  // one tick: 5.26 - 0.01 is 5.25 in 32-bit floats
  const size_t from = Events().size();
  GameObjectRecord& fresh = M().Spawn(3, 0, "free", 120, 80);
  EXPECT_EQ(Logged_From(from, "console: "), (std::vector<std::string>{Page_Line(3, "5.250000")}));
  EXPECT_TRUE(Logged(Id(fresh) + ": health set to 90", from)) << "120 x 0.75";
  EXPECT_TRUE(Logged(Id(fresh) + ": armor set to 16", from)) << "80 x 0.2";
}

struct CharacterCase {
  const char* preset;
  bool free;
};

// Free means free on both teams; a character on no purchase list is free. A player who
// is not in combat is never paged, whatever he takes.
TEST_F(GuardTest, OnlyAFreeCharacterOfAPlayerInCombatIsPagedAndRestored) {
  M().Sell("listed_free", 0, 0);
  M().Sell("costs_on_team_0", 150, 0);
  M().Sell("costs_on_team_1", 0, 150);
  M().Define("defined_but_unlisted");
  const CharacterCase cases[] = {
      {"listed_free", true},
      {"costs_on_team_0", false},
      {"costs_on_team_1", false},
      {"defined_but_unlisted", true},
      {"no_definition", true},
  };
  GameObjectRecord& fighter = M().Spawn(11, 1);
  M().Spawn(12, 1);  // a player who stays out of combat
  GameObjectRecord& enemy = M().Spawn(13, 0);
  M().Advance(0.05);
  M().Hit(fighter, &enemy, 50, 50);
  M().Advance(0.5);

  for (size_t i = 0; i < std::size(cases); ++i) {
    for (int32_t player : {11, 12}) {
      const bool in_combat = player == 11;
      const size_t from = Events().size();
      GameObjectRecord& fresh = M().Spawn(player, 1, cases[i].preset);
      M().Advance(0.05);
      const bool restored = in_combat && cases[i].free;
      const std::string which = std::string("case ") + std::to_string(i) + " (" + cases[i].preset + "), " +
                                (in_combat ? "in combat" : "not in combat");
      EXPECT_EQ(Pages(from).size(), restored ? 1u : 0u) << which;
      EXPECT_EQ(Count(Id(fresh) + ": health set to 50", from), restored ? 1u : 0u) << which;
      EXPECT_EQ(Count(Id(fresh) + ": armor set to 50", from), restored ? 1u : 0u) << which;
    }
  }
}

class GuardOnBuildWithoutConsoleTest : public GuardTest {
  Build Host_Build() const override { return Build::Third; }
};

// This host build has no console entry (and no player or purchase entries): the page is
// skipped, and the free character is restored all the same. The host itself attaches the
// countdown here, since without player records no hit can tell teams apart.
TEST_F(GuardOnBuildWithoutConsoleTest, ThePageIsSkippedAndTheRestoreStillHappens) {
  GameObjectRecord& victim = M().Spawn(2, 0);
  GameObjectRecord& enemy = M().Spawn(6, 1);
  M().Advance(0.05);
  M().Hit(victim, &enemy, 40, 10);
  EXPECT_EQ(M().Script_On(victim, "DamagedSetter"), nullptr) << "every side counts as team 0 on this build";
  ASSERT_NE(M().Attach(victim, "DamagedSetter"), nullptr);
  M().Advance(0.5);

  const size_t from = Events().size();
  GameObjectRecord& fresh = M().Spawn(2, 0);
  EXPECT_TRUE(Logged_From(from, "console: ").empty()) << Logged_From(from, "console: ").front();
  EXPECT_TRUE(Logged(Id(fresh) + ": health set to 40", from));
  EXPECT_TRUE(Logged(Id(fresh) + ": armor set to 10", from));
}

}  // namespace
}  // namespace sim
