// Teams of players whose ids lie beyond the combat state table: the host is asked for
// every id, the damager's team before the victim's, and its answers decide whether a hit
// starts a combat period.
#include <string>
#include <vector>

#include "tests/e2e/refill_guard_fixture.h"
#include "tests/sim/host_world.h"

namespace sim {
namespace {

struct TeamCase {
  int32_t victim_id, victim_team, damager_id, damager_team;
  bool starts;  // the hit starts a combat period on the victim
};

class HighPlayerIdTeamTest : public GuardTest, public ::testing::WithParamInterface<TeamCase> {};

// The host is asked for the team of every player id, also beyond the combat state table:
// on a long-running server every join gives a new id. It is asked for the damager's team
// first, then for the victim's. An enemy starts a period whatever the ids; a team mate
// never does.
TEST_P(HighPlayerIdTeamTest, TheHostIsAskedForBothTeamsDamagerFirstAndItsAnswerDecides) {
  const TeamCase& c = GetParam();
  const std::string which = "victim " + std::to_string(c.victim_id) + " of team " + std::to_string(c.victim_team) +
                            ", damager " + std::to_string(c.damager_id) + " of team " +
                            std::to_string(c.damager_team);
  Load_Level_With_Combat_Time("0.5");
  GameObjectRecord& victim = M().Spawn(c.victim_id, c.victim_team);
  GameObjectRecord& damager = M().Spawn(c.damager_id, c.damager_team);
  M().Advance(0.05);
  std::vector<int32_t>& lookups = HostWorld::Instance().Player_Lookups();
  lookups.clear();
  M().Hit(victim, &damager, 60, 60);
  EXPECT_EQ(lookups, (std::vector<int32_t>{c.damager_id, c.victim_id})) << which;
  EXPECT_EQ(M().Script_On(victim, "DamagedSetter") != nullptr, c.starts) << which;
  M().Advance(1);
  EXPECT_EQ(Ticks_Until_Destroy_Request(victim), c.starts ? 51 : -1) << which;
}

const TeamCase Team_Cases[] = {
    {3, 0, 130, 1, true},     // an enemy above 127 hits a player of team 0
    {3, 1, 200, 1, false},    // a team mate above 127 hits a player of team 1
    {130, 1, 3, 0, true},     // an enemy hits a player above 127 of team 1
    {200, 1, 7, 1, false},    // a team mate hits a player above 127 of team 1
    {130, 0, 250, 1, true},   // both above 127, on different teams
    {250, 1, 131, 1, false},  // both above 127, on one team
    {127, 1, 128, 0, true},   // either side of the table's end, on different teams
    {128, 1, 127, 1, false},  // either side of the table's end, on one team
};
INSTANTIATE_TEST_SUITE_P(Ids, HighPlayerIdTeamTest, ::testing::ValuesIn(Team_Cases), [](const auto& info) {
  const TeamCase& c = info.param;
  return "Victim" + std::to_string(c.victim_id) + "OnTeam" + std::to_string(c.victim_team) + "Damager" +
         std::to_string(c.damager_id) + "OnTeam" + std::to_string(c.damager_team);
});

}  // namespace
}  // namespace sim
