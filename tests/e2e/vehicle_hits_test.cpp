// Hits by enemy soldiers in vehicles: with CombatFromVehicles=1 such a hit starts or restarts
// a combat period as a hit by one on foot does, and everything that follows is the same;
// with it off (0, another number, no key) it starts nothing, and the plug-in makes exactly
// the host calls, lines and allocations it makes without the key.
#include <string>
#include <vector>

#include "tests/e2e/period_listener_fixture.h"
#include "tests/sim/host_world.h"

namespace sim {
namespace {

enum class Source { EnemyOnFoot, EnemyInVehicle, MateInVehicle, HimselfInVehicle, ObjectWithoutPlayer, Nobody };

struct SourceCase {
  const char* what;
  Source source;
  int32_t victim_team;
  bool starts_off, starts_on;  // with the key off (0, 2, absent), and at 1
};

const SourceCase Source_Cases[] = {
    {"an enemy on foot", Source::EnemyOnFoot, 0, true, true},
    {"an enemy in a vehicle", Source::EnemyInVehicle, 0, false, true},
    {"an enemy in a vehicle, victim on team 1", Source::EnemyInVehicle, 1, false, true},
    {"a team mate in a vehicle", Source::MateInVehicle, 0, false, false},
    {"himself in a vehicle", Source::HimselfInVehicle, 0, false, false},
    {"the vehicle itself, no player: team 0, victim on team 1", Source::ObjectWithoutPlayer, 1, true, true},
    {"the vehicle itself, no player: team 0, victim on team 0", Source::ObjectWithoutPlayer, 0, false, false},
    {"no source", Source::Nobody, 0, false, false},
};

struct KeyCase {
  const char* key;  // the line in [General], or none
  bool on;
};

const KeyCase Key_Cases[] = {
    {"CombatFromVehicles=0\n", false},
    {"CombatFromVehicles=1\n", true},
    {"CombatFromVehicles=2\n", false},
    {"", false},
};

class VehicleHitsTest : public PeriodListenerTest {
 protected:
  // The damager of the source for the victim, put where the source says: in a tank or on foot.
  static GameObjectRecord* Damager(Match& m, Source source, GameObjectRecord& victim, GameObjectRecord& enemy,
                                   GameObjectRecord& mate) {
    switch (source) {
      case Source::EnemyOnFoot: return &enemy;
      case Source::EnemyInVehicle: Match::Enter_Vehicle(enemy, m.Vehicle()); return &enemy;
      case Source::MateInVehicle: Match::Enter_Vehicle(mate, m.Vehicle()); return &mate;
      case Source::HimselfInVehicle: Match::Enter_Vehicle(victim, m.Vehicle()); return &victim;
      case Source::ObjectWithoutPlayer: return &m.Vehicle();
      case Source::Nobody: return nullptr;
    }
    return nullptr;
  }

  // The game log's lines without their times: the text after the first "] ".
  static std::vector<std::string> Without_Times(const std::string& log) {
    std::vector<std::string> lines;
    for (size_t at = 0, end = 0; at < log.size(); at = end + 1) {
      end = log.find('\n', at);
      if (end == std::string::npos) end = log.size();
      const std::string line = log.substr(at, end - at);
      const size_t text = line.find("] ");
      lines.push_back(text == std::string::npos ? line : line.substr(text + 2));
    }
    return lines;
  }

  // An enemy (player 8) in a tank.
  static GameObjectRecord& Tank_Driver(Match& m) {
    GameObjectRecord& driver = m.Spawn(8, 1);
    Match::Enter_Vehicle(driver, m.Vehicle());
    return driver;
  }
};

// Every source against every value of the key, each on a fresh level: a hit that starts a
// period gets a countdown, and the combat messages page its start; the fractions are
// recorded whatever the source, so the hold puts back the hit's.
TEST_F(VehicleHitsTest, WhichSourceStartsAPeriodUnderEachValueOfTheKey) {
  for (const KeyCase& key : Key_Cases) {
    Start_With(Settings("CombatMessages=1\n" + std::string(key.key)));
    for (const SourceCase& c : Source_Cases) {
      const std::string which = std::string(key.key[0] ? key.key : "no key\n") + c.what;
      GameObjectRecord& victim = M().Spawn(7, c.victim_team);
      GameObjectRecord& enemy = M().Spawn(8, 1 - c.victim_team);
      GameObjectRecord& mate = M().Spawn(9, c.victim_team);
      M().Attach(victim, "vantor_block_refill");
      M().Advance(0.05);
      GameObjectRecord* damager = Damager(M(), c.source, victim, enemy, mate);
      const size_t from = Events().size();
      M().Hit(victim, damager, 60, 30);
      const bool starts = key.on ? c.starts_on : c.starts_off;
      EXPECT_EQ(Count("DamagedSetter on " + Id(victim) + ": created", from), starts ? 1u : 0u) << which;
      EXPECT_EQ(Count("console: ppage 7 You are in combat", from), starts ? 1u : 0u) << which;
      Match::Refill(victim, 100, 100);
      M().Advance(0.5);
      EXPECT_EQ(Logged(Id(victim) + ": health set to 60", from), starts) << which << ": held only in a period";
      Next_Case(which);
    }
    HostTest::TearDown();
    SetUp();
  }
}

// A start by a vehicle hit is followed as one on foot: the trail names the soldier in the
// vehicle as the damager, the pages and the switch's hold and page are the same, and the
// period ends a full period after the hit.
TEST_F(VehicleHitsTest, APeriodStartedFromAVehicleRunsAsOneStartedOnFoot) {
  Start_With(Settings("CombatTrail=1\nCombatMessages=1\nCombatFromVehicles=1\n"));
  GameObjectRecord& victim = M().Spawn(7, 0);
  GameObjectRecord& driver = Tank_Driver(M());
  M().Advance(0.05);
  M().Hit(victim, &driver, 60, 30);
  M().Advance(0.5);
  GameObjectRecord& next = M().Switch(victim, SwitchOrder::NewFirst, "free");
  EXPECT_FLOAT_EQ(next.Health, 60.0f);
  EXPECT_FLOAT_EQ(next.Armor, 30.0f);
  M().Advance(0.4);
  EXPECT_EQ(Count("console: ppage 7 You are out of combat"), 0u) << "0.9 s after the hit";
  M().Advance(0.2);
  EXPECT_EQ(Count("console: ppage 7 You are in combat"), 1u);
  EXPECT_EQ(Count("console: ppage 7 You switched to a free character"), 1u);
  EXPECT_EQ(Count("console: ppage 7 You are out of combat"), 1u);
  const std::string log = Game_Log(Log_Prefix);
  EXPECT_NE(log.find("_COMBATTRAIL player=7 start damager=8 health=0.600000 armor=0.300000"), std::string::npos) << log;
  EXPECT_NE(log.find("_COMBATTRAIL player=7 switch free order=new-first"), std::string::npos) << log;
  EXPECT_NE(log.find("_COMBATTRAIL player=7 end reason=ran-out restarts=0"), std::string::npos) << log;
}

struct RestartCase {
  const char* what;
  const char* key;
  bool first_from_vehicle, second_from_vehicle;
  bool restarts;
};

// A second hit 0.6 s into a 1-second period: a restart counts the full period again from it
// and takes its start fractions, which a switch to a free character then shows; a hit that
// counts for nothing leaves the first period and its fractions to run out.
TEST_F(VehicleHitsTest, AVehicleHitRestartsAPeriodStartedOnFootAndTheOtherWayRound) {
  const RestartCase cases[] = {
      {"on foot, then from a vehicle", "CombatFromVehicles=1\n", false, true, true},
      {"from a vehicle, then on foot", "CombatFromVehicles=1\n", true, false, true},
      {"from a vehicle twice", "CombatFromVehicles=1\n", true, true, true},
      {"on foot, then from a vehicle, with the key at 0", "CombatFromVehicles=0\n", false, true, false},
  };
  for (const RestartCase& c : cases) {
    Start_With(Settings("CombatTrail=1\nCombatMessages=1\n" + std::string(c.key)));
    GameObjectRecord& victim = M().Spawn(7, 0);
    GameObjectRecord& enemy = M().Spawn(8, 1);
    GameObjectRecord& tank = M().Vehicle();
    auto hit = [&](bool from_vehicle, float health, float armor) {
      if (from_vehicle) Match::Enter_Vehicle(enemy, tank);
      M().Hit(victim, &enemy, health, armor);
      HostWorld::Leave_Vehicle(enemy);
    };
    M().Advance(0.05);
    hit(c.first_from_vehicle, 80, 50);
    M().Advance(0.6);
    hit(c.second_from_vehicle, 40, 20);
    M().Advance(0.1);
    GameObjectRecord& next = M().Switch(victim, SwitchOrder::NewFirst, "free");
    EXPECT_FLOAT_EQ(next.Health, c.restarts ? 40.0f : 80.0f) << c.what << ": the start fractions";
    EXPECT_FLOAT_EQ(next.Armor, c.restarts ? 20.0f : 50.0f) << c.what << ": the start fractions";
    M().Advance(0.4);
    EXPECT_EQ(Count("console: ppage 7 You are out of combat"), c.restarts ? 0u : 1u) << c.what << ", 1.15 s in";
    M().Advance(0.6);
    EXPECT_EQ(Count("console: ppage 7 You are in combat"), 1u) << c.what << ": a restart pages nothing";
    EXPECT_EQ(Count("console: ppage 7 You are out of combat"), 1u) << c.what << ", 1.75 s in";
    const std::string restarts = c.restarts ? "1" : "0";
    EXPECT_NE(Game_Log(Log_Prefix).find("player=7 end reason=ran-out restarts=" + restarts), std::string::npos)
        << c.what << "\n" << Game_Log(Log_Prefix);
    HostTest::TearDown();
    SetUp();
  }
}

// The framework's section of the level decides, either way round: on for one level only.
TEST_F(VehicleHitsTest, TheFrameworksSectionTurnsItOnOrOffForOneLevel) {
  struct {
    const char* settings;
    bool counted_in_own_section, counted_in_other;
  } const cases[] = {
      {"CombatFromVehicles=0\n[Other.lvl]\nCombatFromVehicles=1\n", false, true},
      {"CombatFromVehicles=1\n[Other.lvl]\nCombatFromVehicles=0\n", true, false},
      {"[Other.lvl]\nCombatFromVehicles=1\n", false, true},
  };
  for (const auto& c : cases) {
    Start_With(Settings(c.settings));
    for (const char* section : {Framework_Section_Name, "Other.lvl", Framework_Section_Name}) {
      data_.Set_Section_Name(section);
      Load_Level();
      GameObjectRecord& victim = M().Spawn(7, 0);
      GameObjectRecord& driver = Tank_Driver(M());
      M().Advance(0.05);
      const size_t from = Events().size();
      M().Hit(victim, &driver, 60, 30);
      const bool counted = std::string(section) == "Other.lvl" ? c.counted_in_other : c.counted_in_own_section;
      EXPECT_EQ(Count("DamagedSetter on " + Id(victim) + ": created", from), counted ? 1u : 0u)
          << c.settings << "in the level of [" << section << "]";
      Host().Remove_All_Objects();
    }
    HostTest::TearDown();
    SetUp();
  }
}

// Off, whether by 0, a value that is neither 0 nor 1, or another level's section, the match
// (which has a hit from a tank in it) makes the host calls, lines and allocations it makes
// without the key; on, that hit starts a period.
TEST_F(VehicleHitsTest, OffMakesTheSameHostCallsLinesAndAllocationsAsNoKey) {
  const std::string off_cases[] = {"CombatFromVehicles=0\n", "CombatFromVehicles=2\n",
                                   "[Other.lvl]\nCombatFromVehicles=1\n"};
  for (const std::string& key : off_cases) {
    SCOPED_TRACE(key);
    const auto [off, no_key] = Play_Match_Twice(Settings("CombatTrail=1\n" + key), Settings("CombatTrail=1\n"));
    ASSERT_GT(no_key.calls.size(), 300u) << "the match calls the host";
    EXPECT_EQ(off.calls, no_key.calls);
    EXPECT_EQ(off.events, no_key.events);
    EXPECT_EQ(off.allocations, no_key.allocations);
    EXPECT_EQ(Without_Times(off.game_log), Without_Times(no_key.game_log));
    HostTest::TearDown();
    SetUp();
  }
  const auto [on, off] =
      Play_Match_Twice(Settings("CombatTrail=1\nCombatFromVehicles=1\n"), Settings("CombatTrail=1\n"));
  EXPECT_EQ(off.game_log.find("player=2 start damager=5"), std::string::npos) << off.game_log;
  EXPECT_NE(on.game_log.find("player=2 start damager=5"), std::string::npos) << on.game_log;
}

}  // namespace
}  // namespace sim
