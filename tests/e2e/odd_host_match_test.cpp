// Whole matches on odd hosts: an extension library without any of its functions, the host
// build without player, purchase, console and settings entries, and soldiers whose player
// ids lie outside the combat state table. Each plays start, level loads, hits, switches,
// deaths and stop; the fixture fails on any simulator fault and on any block left.
#include <string>

#include "tests/e2e/refill_guard_fixture.h"
#include "tests/e2e/report_lines.h"
#include "tests/sim/console_capture.h"
#include "tests/sim/message_box_hook.h"
#include "tests/sim/started_server_fixture.h"

namespace sim {
namespace {

// Every one of the 115 names is missing: one box each, no hook, and the server runs on.
// Scripts that the host attaches by name still work.
TEST_F(StartedServerTest, WithoutAnyExtensionFunctionTheServerRunsAndHostAttachedScriptsWork) {
  ASSERT_TRUE(Load_Server());
  Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=0.5\n");
  Record_Message_Boxes();
  ConsoleCapture console;
  ASSERT_TRUE(Start(FakeExtension::Without_Any)) << "missing names do not reject the table";
  EXPECT_EQ(console.Finish(), Load_Line + std::string(No_Hook_Line));
  EXPECT_EQ(Message_Box_Events().size(), 115u);
  EXPECT_TRUE(library_->Object_Create_Hooks().empty());
  EXPECT_EQ(Load_Level(), Time_Line("0.500000"));

  Match match;
  GameObjectRecord& victim = match.Spawn(5, 0);
  GameObjectRecord& enemy = match.Spawn(6, 1);
  EXPECT_EQ(victim.ScriptCount, 0) << "no hook: the plug-in attaches nothing by itself";
  ASSERT_NE(match.Attach(victim, "vantor_combat_player"), nullptr);
  ASSERT_NE(match.Attach(victim, "vantor_block_refill"), nullptr);
  match.Advance(0.05);
  const size_t from = Events().size();
  match.Hit(victim, &enemy, 30, 0);
  match.Refill(victim, 100, 100);
  match.Advance(0.6);
  const std::vector<std::string> events(Events().begin() + from, Events().end());
  const std::string id = std::to_string(victim.Id);
  EXPECT_NE(std::find(events.begin(), events.end(), "DamagedSetter on " + id + ": created"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), "DamagedSetter on " + id + ": destroy requested"), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), id + ": health set to 30"), events.end())
      << "the hold undid the refill while in combat";
  ScriptHost::Instance().Remove_All_Objects();
  EXPECT_EQ(Load_Level(), Time_Line("0.500000"));
  EXPECT_EQ(Stop(), Unload_Line);
  EXPECT_TRUE(Blocks_Since_Start().empty());
}

class GuardOnBuildFourTest : public GuardTest {
  Build Host_Build() const override { return Build::Third; }
};

// The build without player, purchase, console and settings entries through a whole match:
// every side counts as team 0, so no hit starts a period; one the host attaches runs the
// start period of 8 seconds and follows the player to his next soldier, where the switch
// is restored without a page, and death ends it.
TEST_F(GuardOnBuildFourTest, AWholeMatchRunsOnTheStartPeriodWithoutPagesOrFaults) {
  Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=2\n");
  for (int level = 0; level < 2; ++level) {
    const std::string which = "level " + std::to_string(level);
    ConsoleCapture console;
    Call().SSGM_Level_Loaded_Hook();
    EXPECT_EQ(console.Finish(), Time_Line("8.000000")) << which << ": no parser, the start value stays";
    const size_t from = Events().size();
    GameObjectRecord& victim = M().Spawn(1, 0);
    GameObjectRecord& enemy = M().Spawn(2, 1);
    GameObjectRecord& tank = M().Vehicle();
    M().Advance(0.05);
    M().Hit(victim, &enemy, 80, 50);
    M().Hit(victim, &tank, 70, 50);
    EXPECT_EQ(M().Script_On(victim, "DamagedSetter"), nullptr) << which;
    ASSERT_NE(M().Attach(victim, "DamagedSetter"), nullptr) << which;
    M().Advance(1);
    M().Remove(victim);
    GameObjectRecord& switched = M().Spawn(1, 0, "free", 200, 100);
    M().Advance(0.05);
    EXPECT_TRUE(Logged(Id(switched) + ": health set to 140", from)) << which << ": 200 x 0.7";
    EXPECT_TRUE(Pages(from).empty()) << which << ": no console on this build";
    M().Advance(0.5);
    M().Kill(switched, &enemy);
    M().Advance(9);
    EXPECT_EQ(Ticks_Until_Destroy_Request(switched), 700)
        << which << ": the countdown resumed after 100 ticks runs to the 800th";
    Host().Remove_All_Objects();
  }
}

struct OddPlayerCase {
  int32_t id;
  int32_t team;
};

class OddPlayerIdTest : public GuardTest, public ::testing::WithParamInterface<OddPlayerCase> {};

// A soldier whose player id is -1 (the host's answer for an object without a player) is
// hit, switches, dies and goes; other players, who stay out of combat, never see a page,
// and the countdown on the odd soldier runs and ends without touching their state.
TEST_P(OddPlayerIdTest, TheCombatStateOfRealPlayersIsLeftAlone) {
  const OddPlayerCase& c = GetParam();
  const std::string which = "player id " + std::to_string(c.id);
  Load_Level_With_Combat_Time("0.5");
  GameObjectRecord& odd = M().Spawn(c.id, c.team);
  GameObjectRecord& enemy = M().Spawn(10, 1 - c.team);
  GameObjectRecord& first = M().Spawn(0, 0);
  GameObjectRecord& last = M().Spawn(127, 0);
  M().Advance(0.05);
  M().Hit(odd, &enemy, 50, 50);
  M().Hit(odd, nullptr, 40, 50);
  M().Advance(0.2);
  const size_t from = Events().size();
  GameObjectRecord& odd_switched = M().Spawn(c.id, c.team);
  M().Spawn(0, 0);
  M().Spawn(127, 0);
  M().Advance(0.05);
  EXPECT_TRUE(Pages(from).empty()) << which;
  EXPECT_EQ(Count(Id(odd_switched) + ": health set", from), 0u) << which;
  M().Kill(odd, &enemy);
  M().Hit(odd_switched, &enemy, 10, 10);
  M().Remove(odd_switched);
  M().Advance(1);
  EXPECT_EQ(Ticks_Until_Destroy_Request(odd), 51) << which << ": the countdown of the hit ran its half second";
  // The table's neighbours stay out of combat: a hit by a team mate starts nothing, so a
  // switch is not paged.
  const size_t later = Events().size();
  M().Hit(first, &last, 90, 90);
  M().Spawn(0, 0);
  M().Spawn(127, 0);
  M().Advance(0.05);
  EXPECT_TRUE(Pages(later).empty()) << which;
}

// The host answers -1 with the record of its team. The enemy is of the other team, so every
// hit starts a countdown. (Ids above 127 are players like any other.)
const OddPlayerCase Odd_Player_Cases[] = {{-1, 0}, {-1, 1}};
INSTANTIATE_TEST_SUITE_P(Ids, OddPlayerIdTest, ::testing::ValuesIn(Odd_Player_Cases), [](const auto& info) {
  const int32_t id = info.param.id;
  return (id < 0 ? "Minus" + std::to_string(-id) : std::to_string(id)) + "OnTeam" + std::to_string(info.param.team);
});

}  // namespace
}  // namespace sim
