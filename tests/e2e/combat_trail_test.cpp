// The combat trail: with CombatTrail=1 every decision of the guard writes one game log line
// (a period's start, a switch during it, its end and why, a player left unguarded), and each
// level load that puts it in force a line naming the level's settings section; with it off
// the plug-in makes exactly the host calls, lines and allocations it makes without the key.
#include <functional>
#include <regex>
#include <sstream>

#include "tests/e2e/period_listener_fixture.h"
#include "tests/e2e/report_lines.h"

namespace sim {
namespace {

constexpr const char* Trail_Marker = "] _COMBATTRAIL ";
// The level line of the framework's section of the fixture's server.
const std::string Level_Line = std::string("level section=[") + Framework_Section_Name + "]";

class CombatTrailTest : public PeriodListenerTest {
 protected:
  // The trail's messages in the game log, without the time and the header.
  static std::vector<std::string> Trail() {
    std::vector<std::string> lines;
    std::istringstream log(Game_Log(Log_Prefix));
    for (std::string line; std::getline(log, line);) {
      const size_t at = line.find(Trail_Marker);
      if (at == std::string::npos) continue;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line.substr(at + std::string(Trail_Marker).size()));
    }
    return lines;
  }

  // The seconds that the page line tells, as printed.
  static std::string Paged_Text(const std::string& page) {
    const std::string before = ", ", after = " seconds remain";
    const size_t end = page.find(after);
    const size_t start = page.rfind(before, end) + before.size();
    return page.substr(start, end - start);
  }
  // The seconds of the one page since the index of the log, as printed.
  static std::string Paged_Since(size_t from) {
    const std::vector<std::string> pages = Pages(from);
    return pages.size() == 1 ? Paged_Text(pages[0]) : "no single page";
  }
};

struct TrailCase {
  const char* what;
  // Plays the case for the victim (a player of team 0 unless the case says otherwise) and
  // answers the lines it must write.
  std::function<std::vector<std::string>(CombatTrailTest&, Match&, size_t from)> play;
};

// Each case on a fresh level, with its own player ids; nothing written but its lines.
TEST_F(CombatTrailTest, EachEventWritesItsLineInOrder) {
  Start_With(Settings("CombatTrail=1\n"));
  const std::string v = "player=7 ", start_by_8 = v + "start damager=8 health=0.600000 armor=0.300000";
  const TrailCase cases[] = {
      {"a hit by an enemy on foot starts, the time runs out",
       [&](CombatTrailTest&, Match& m, size_t) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(1.1);
         return std::vector<std::string>{start_by_8, v + "end reason=ran-out restarts=0"};
       }},
      {"an object that no player controls starts one for team 1",
       [&](CombatTrailTest&, Match& m, size_t) {
         GameObjectRecord& victim = m.Spawn(7, 1);
         m.Spawn(8, 0);
         m.Advance(0.05);
         m.Hit(victim, &m.Thing(), 25, 100);
         m.Advance(1.1);
         return std::vector<std::string>{v + "start damager=team0 health=0.250000 armor=1.000000",
                                         v + "end reason=ran-out restarts=0"};
       }},
      {"restarts are counted, not written; hits that start nothing write nothing",
       [&](CombatTrailTest&, Match& m, size_t) {
         GameObjectRecord& victim = m.Spawn(7, 0);
         GameObjectRecord& enemy = m.Spawn(8, 1);
         GameObjectRecord& mate = m.Spawn(9, 0);
         m.Advance(0.05);
         m.Hit(victim, &enemy, 60, 30);
         m.Advance(0.5);
         m.Hit(victim, &enemy, 50, 20);
         m.Hit(victim, &mate, 45, 20);
         m.Advance(0.5);
         m.Hit(victim, &enemy, 40, 10);
         m.Advance(1.1);
         return std::vector<std::string>{start_by_8, v + "end reason=ran-out restarts=2"};
       }},
      {"a second period after one with restarts counts its restarts from none",
       [&](CombatTrailTest&, Match& m, size_t) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.5);
         m.Hit(victim, &enemy, 50, 20);
         m.Advance(1.1);
         m.Hit(victim, &enemy, 40, 10);
         m.Advance(1.1);
         return std::vector<std::string>{start_by_8, v + "end reason=ran-out restarts=1",
                                         v + "start damager=8 health=0.400000 armor=0.100000",
                                         v + "end reason=ran-out restarts=0"};
       }},
      {"a countdown that the server attaches by name, after a hit's period in the level",
       [&](CombatTrailTest&, Match& m, size_t) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(1.1);
         m.Attach(victim, "DamagedSetter");
         m.Advance(1.1);
         return std::vector<std::string>{start_by_8, v + "end reason=ran-out restarts=0",
                                         v + "start damager=none health=0.600000 armor=0.300000",
                                         v + "end reason=ran-out restarts=0"};
       }},
      {"the soldier dies",
       [&](CombatTrailTest&, Match& m, size_t) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.2);
         m.Kill(victim, &enemy);
         m.Advance(1.1);
         return std::vector<std::string>{start_by_8, v + "end reason=died restarts=0"};
       }},
      {"a level load: the period's end, then the new level's line",
       [&](CombatTrailTest&, Match& m, size_t) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.2);
         Load_Level();
         return std::vector<std::string>{start_by_8, v + "end reason=level-load restarts=0", Level_Line};
       }},
      {"a level change as the server makes it: every soldier removed, then the level load",
       [&](CombatTrailTest&, Match& m, size_t) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.2);
         Host().Remove_All_Objects();
         Load_Level();
         return std::vector<std::string>{start_by_8, v + "end reason=no-other-soldier restarts=0", Level_Line};
       }},
      {"the player leaves: no new soldier within 0.25 s",
       [&](CombatTrailTest&, Match& m, size_t) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.2);
         m.Leave(victim);
         m.Advance(0.5);
         return std::vector<std::string>{start_by_8, v + "end reason=left restarts=0"};
       }},
      {"the player leaves 0.75 s into the period, which runs out in the tick that ends his gap",
       [&](CombatTrailTest&, Match& m, size_t) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.75);
         m.Leave(victim);
         m.Advance(0.5);
         return std::vector<std::string>{start_by_8, v + "end reason=ran-out restarts=0"};
       }},
      {"no other soldier on the server to count the gap",
       [&](CombatTrailTest&, Match& m, size_t) {
         GameObjectRecord& victim = m.Spawn(7, 1);
         m.Advance(0.05);
         m.Hit(victim, &m.Thing(), 60, 30);
         m.Advance(0.2);
         m.Leave(victim);
         return std::vector<std::string>{v + "start damager=team0 health=0.600000 armor=0.300000",
                                         v + "end reason=no-other-soldier restarts=0"};
       }},
      {"a switch to a free character, the new soldier first: paged and set",
       [&](CombatTrailTest&, Match& m, size_t from) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.25);
         m.Switch(victim, SwitchOrder::NewFirst, "free");
         const std::string paged = Paged_Since(from);
         m.Advance(1.1);
         return std::vector<std::string>{
             start_by_8, v + "switch free order=new-first gap=0.00 page=" + paged + " health=0.600000 armor=0.300000",
             v + "end reason=ran-out restarts=0"};
       }},
      {"a team mate's hit records new fractions; a free switch then sets and tells the start ones",
       [&](CombatTrailTest&, Match& m, size_t from) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         GameObjectRecord& mate = m.Spawn(9, 0);
         m.Advance(0.2);
         m.Hit(victim, &mate, 45, 20);
         m.Advance(0.05);
         const GameObjectRecord& fresh = m.Switch(victim, SwitchOrder::NewFirst, "free");
         EXPECT_TRUE(Logged(Id(fresh) + ": health set to 60", from)) << "held at the period's start";
         EXPECT_TRUE(Logged(Id(fresh) + ": armor set to 30", from)) << "held at the period's start";
         const std::string paged = Paged_Since(from);
         m.Advance(1.1);
         return std::vector<std::string>{
             start_by_8, v + "switch free order=new-first gap=0.00 page=" + paged + " health=0.600000 armor=0.300000",
             v + "end reason=ran-out restarts=0"};
       }},
      {"a switch to a costly character, the old soldier removed 0.05 s before",
       [&](CombatTrailTest&, Match& m, size_t) {
         m.Sell("costly", 300, 300);
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.25);
         m.Switch_Late(victim, 0.05, "costly");
         m.Advance(1.1);
         return std::vector<std::string>{start_by_8, v + "switch costly order=old-first gap=0.05",
                                         v + "end reason=ran-out restarts=0"};
       }},
      {"no memory for the countdown of a restart",
       [&](CombatTrailTest&, Match& m, size_t) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.2);
         Allocator().Fail_Allocation(1);  // the new countdown
         m.Hit(victim, &enemy, 50, 20);
         m.Advance(1.1);
         EXPECT_EQ(Allocator().Injected_Failures(), 1u);
         return std::vector<std::string>{start_by_8, v + "end reason=no-memory restarts=0"};
       }},
      {"no memory for the countdown that takes a period over",
       [&](CombatTrailTest&, Match& m, size_t from) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.2);
         // The new soldier's script and its parameter text, the switch line's message, file
         // name and line text, then the countdown.
         Allocator().Fail_Allocation(6);
         m.Switch(victim, SwitchOrder::NewFirst, "free");
         EXPECT_EQ(Allocator().Injected_Failures(), 1u);
         const std::string paged = Paged_Since(from);
         m.Advance(1.1);
         return std::vector<std::string>{
             start_by_8, v + "switch free order=new-first gap=0.00 page=" + paged + " health=0.600000 armor=0.300000",
             v + "end reason=no-memory restarts=0"};
       }},
      {"no memory for the countdown of a hit on the old soldier, after the new one took the period over",
       [&](CombatTrailTest&, Match& m, size_t from) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.2);
         m.Spawn(7, 0, "free");  // the new soldier first; the old one is not yet removed
         const std::string paged = Paged_Since(from);
         m.Advance(0.1);
         Allocator().Fail_Allocation(1);  // the new countdown
         m.Hit(victim, &enemy, 50, 20);
         EXPECT_EQ(Allocator().Injected_Failures(), 1u);
         m.Remove(victim);
         m.Advance(1.1);
         return std::vector<std::string>{
             start_by_8, v + "switch free order=new-first gap=0.00 page=" + paged + " health=0.600000 armor=0.300000",
             v + "end reason=ran-out restarts=0"};
       }},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const size_t lines_before = Trail().size();
    const std::vector<std::string> expected = cases[i].play(*this, M(), Events().size());
    std::vector<std::string> written = Trail();
    written.erase(written.begin(), written.begin() + std::ptrdiff_t(lines_before));
    EXPECT_EQ(written, expected) << "case " << i << ": " << cases[i].what;
    Next_Case("case " + std::to_string(i));
  }
}

// Each line as it stands in the day's file: the time, the trail's header, the message.
TEST_F(CombatTrailTest, ALineIsTimedAndHeadedLikeTheGameLogsOwn) {
  Start_With(Settings("CombatTrail=1\n"));
  GameObjectRecord& victim = M().Spawn(12, 0);
  GameObjectRecord& enemy = M().Spawn(13, 1);
  M().Advance(0.05);
  M().Hit(victim, &enemy, 50, 50);
  // After the level load's line on the new settings, and its trail line.
  const std::string stamp = "\\[([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]\\]";
  const std::regex lines("(.*\r\n)?" + stamp + " _COMBATTRAIL level section=\\[Quarry_Field\\.lvl\\]\r\n" + stamp +
                         " _COMBATTRAIL player=12 start damager=13 health=0\\.500000 armor=0\\.500000\r\n");
  EXPECT_TRUE(std::regex_match(Game_Log(Log_Prefix), lines)) << Game_Log(Log_Prefix);
}

// A full server: the 129th player at once goes unguarded, once for each of his soldiers
// (not for his hits), besides the console's one line a level.
TEST_F(CombatTrailTest, APlayerBeyondTheTableIsNamedAtEachOfHisSoldiers) {
  Start_With(Settings("CombatTrail=1\n"));
  constexpr int32_t Guarded = 128;
  for (int32_t n = 0; n < Guarded; ++n) M().Spawn(1000 + n, n % 2);
  GameObjectRecord& extra = M().Spawn(2000, 0);
  M().Hit(extra, &M().Thing(), 50, 50);
  M().Hit(extra, &M().Spawn(1000 + 1, 1), 50, 50);
  M().Switch(extra, SwitchOrder::OldFirst, "free");
  EXPECT_EQ(Trail(), (std::vector<std::string>{Level_Line, "player=2000 unguarded guarded=128",
                                               "player=2000 unguarded guarded=128"}));
}

// The framework's section of the level decides: on for one level, off for the next.
TEST_F(CombatTrailTest, TheFrameworksSectionTurnsItOnForOneLevel) {
  Start_With(Settings("CombatTrail=0\n[Other.lvl]\nCombatTrail=1\n"));
  auto play = [&](int32_t player) {
    GameObjectRecord& victim = M().Spawn(player, 0);
    GameObjectRecord& enemy = M().Spawn(player + 1, 1);
    M().Advance(0.05);
    M().Hit(victim, &enemy, 50, 50);
    M().Advance(1.1);
    Host().Remove_All_Objects();
  };
  play(20);
  data_.Set_Section_Name("Other.lvl");
  Load_Level();
  play(30);
  data_.Set_Section_Name(Framework_Section_Name);
  Load_Level();
  play(40);
  EXPECT_EQ(Trail(), (std::vector<std::string>{"level section=[Other.lvl]",
                                               "player=30 start damager=31 health=0.500000 armor=0.500000",
                                               "player=30 end reason=ran-out restarts=0"}));
}

// A period runs across a level load that turns the trail on, then one across a load that
// turns it off: each is told under the setting it ran under. The first writes no line, not
// even its end; the second writes its end although the next level has the trail off, and
// that level writes no level line.
TEST_F(CombatTrailTest, APeriodAcrossALevelLoadIsToldUnderTheSettingItRanUnder) {
  Start_With(Settings("CombatTrail=0\n[Other.lvl]\nCombatTrail=1\n"));
  Play_Across_Two_Level_Loads();
  EXPECT_EQ(Trail(), (std::vector<std::string>{"level section=[Other.lvl]",
                                               "player=20 start damager=21 health=0.400000 armor=0.300000",
                                               "player=20 end reason=level-load restarts=0"}));
}

// With the trail on in every level, each level load writes one line for its section: after
// the ends of the periods of the level before, before the first start of its own.
TEST_F(CombatTrailTest, EachLevelLoadWritesItsSectionBetweenTheLevelsPeriods) {
  Start_With(Settings("CombatTrail=1\n"));
  Play_Across_Two_Level_Loads();
  EXPECT_EQ(Trail(), (std::vector<std::string>{Level_Line,
                                               "player=20 start damager=21 health=0.500000 armor=0.500000",
                                               "player=20 end reason=level-load restarts=0",
                                               "level section=[Other.lvl]",
                                               "player=20 start damager=21 health=0.400000 armor=0.300000",
                                               "player=20 end reason=level-load restarts=0",
                                               Level_Line,
                                               "player=20 start damager=21 health=0.300000 armor=0.200000",
                                               "player=20 end reason=ran-out restarts=0"}));
}

// The level's line names the framework's section for the level exactly as the framework
// gives it, or none; it is written where the settings that apply turn the trail on, and
// only through the framework's game log.
struct LevelLineCase {
  const char* name;
  const char* keys;     // the settings file after [General]'s period
  const char* section;  // the framework's for the level; null: no record handed over, so it names none
  bool game_log;
  std::vector<std::string> trail;  // what the level load writes
};

class LevelLineTest : public CombatTrailTest, public ::testing::WithParamInterface<LevelLineCase> {};

TEST_P(LevelLineTest, TheLevelLoadNamesTheSectionThatApplies) {
  const LevelLineCase& c = GetParam();
  Write_File("Brakewater.ini", Settings(c.keys));
  hand_over_data_ = c.section != nullptr;
  ASSERT_TRUE(Start());
  if (c.section) data_.Set_Section_Name(c.section);
  settings_.Game_Log_Enabled() = c.game_log;
  Load_Level();
  EXPECT_EQ(Trail(), c.trail);
  if (!c.game_log) {
    EXPECT_EQ(Game_Log_Files(Log_Prefix), std::vector<std::string>{});
  }
}

const LevelLineCase Level_Line_Cases[] = {
    {"SectionNamed", "CombatTrail=1\n", "Quarry_Field.lvl", true, {"level section=[Quarry_Field.lvl]"}},
    {"NamedButEmpty", "CombatTrail=1\n", "", true, {"level section=[]"}},
    {"NoneNamed", "CombatTrail=1\n", nullptr, true, {"level section=none"}},
    {"NoneNamedTrailOff", "CombatTrail=0\n", nullptr, true, {}},
    // Brackets, spaces and printf conversions in the name are the name's.
    {"NameAsGiven", "CombatTrail=1\n", "Night [2] 100%s %d.lvl", true, {"level section=[Night [2] 100%s %d.lvl]"}},
    // The settings reader takes section names in any letter case; the line keeps the framework's.
    {"OnInTheSectionOnly", "CombatTrail=0\n[Quarry_Field.lvl]\nCombatTrail=1\n", "QUARRY_field.lvl", true,
     {"level section=[QUARRY_field.lvl]"}},
    {"OffInTheSection", "CombatTrail=1\n[Quarry_Field.lvl]\nCombatTrail=0\n", "Quarry_Field.lvl", true, {}},
    {"GameLogOff", "CombatTrail=1\n", "Quarry_Field.lvl", false, {}},
};
INSTANTIATE_TEST_SUITE_P(Cases, LevelLineTest, ::testing::ValuesIn(Level_Line_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The trail writes through the framework's game log: with its switch off nothing is written,
// and the level load says so (the line's cases: settings_report_test); the switch is read at
// each line, so with it on again the next period is written.
TEST_F(CombatTrailTest, WithTheGameLogOffItWritesNothingAndTheLevelLoadSaysSo) {
  settings_.Game_Log_Enabled() = 0;
  Write_File("Brakewater.ini", Settings("CombatTrail=1\n"));
  ASSERT_TRUE(Start());
  EXPECT_NE(Load_Level().find(Trail_Without_Game_Log_Line), std::string::npos);
  {
    [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(M());
    M().Advance(0.2);
    M().Kill(victim, &enemy);
  }
  EXPECT_EQ(Game_Log_Files(Log_Prefix), std::vector<std::string>{}) << "the game log switched off";
  settings_.Game_Log_Enabled() = 1;
  GameObjectRecord& victim = M().Spawn(20, 0);
  M().Hit(victim, &M().Spawn(21, 1), 50, 50);
  EXPECT_EQ(Trail(), std::vector<std::string>{"player=20 start damager=21 health=0.500000 armor=0.500000"});
}

using TrailOffTest = PeriodListenerTest;

TEST_F(TrailOffTest, ZeroMakesTheSameHostCallsLinesAndAllocationsAsNoKey) {
  const auto [off, no_key] = Play_Match_Twice(Settings("CombatTrail=0\n"), Settings(""));
  ASSERT_GT(no_key.calls.size(), 1000u) << "the match calls the host";
  EXPECT_EQ(off.calls, no_key.calls);
  EXPECT_EQ(off.events, no_key.events);
  EXPECT_EQ(off.allocations, no_key.allocations);
  EXPECT_EQ(off.game_log, "");
  EXPECT_EQ(no_key.game_log, "");
}

// The same record shows the trail when it is on: its lines, their allocations, and host calls
// beyond the allocator's (the damagers' ids). A trail call that ran while off would have
// made the off run's calls as many as these.
TEST_F(TrailOffTest, OnlyTheTrailOnWritesAllocatesAndAsksTheHostMore) {
  const auto [on, off] = Play_Match_Twice(Settings("CombatTrail=1\n"), Settings("CombatTrail=0\n"));
  EXPECT_NE(on.game_log.find("_COMBATTRAIL player=1 start damager=2"), std::string::npos) << on.game_log;
  EXPECT_EQ(off.game_log, "");
  EXPECT_GT(on.allocations, off.allocations);
  auto without_allocator = [](std::vector<std::string> calls) {
    calls.erase(std::remove_if(calls.begin(), calls.end(),
                               [](const std::string& c) { return c == "Host_New" || c == "Host_Delete"; }),
                calls.end());
    return calls;
  };
  EXPECT_GT(without_allocator(on.calls).size(), without_allocator(off.calls).size());
}

}  // namespace
}  // namespace sim
