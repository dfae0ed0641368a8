// The game log line that a level load with new settings writes, as the framework's
// switches and prefix decide, in a simulated server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/report_lines.h"
#include "tests/sim/started_server_fixture.h"

namespace sim {
namespace {

constexpr const char* Message = "New settings detected and loaded from Brakewater.ini!";

struct SwitchCase {
  const char* name;
  uint8_t enabled, echo;
  std::string prefix;
  bool written;
};

class GameLogSwitchTest : public StartedServerTest, public ::testing::WithParamInterface<SwitchCase> {};

// Without a settings file the period becomes 1.0, a change from the start value 8.0; the
// console says the file is missing after the period line.
TEST_P(GameLogSwitchTest, OneLineUnderGeneralAsTheSwitchesAndPrefixSay) {
  const SwitchCase& c = GetParam();
  ASSERT_TRUE(Load_Server());
  settings_.Game_Log_Enabled() = c.enabled;
  settings_.Echo_Game_Log() = c.echo;
  settings_.Game_Log_Name().Assign(c.prefix);
  ASSERT_TRUE(Start());

  const std::string before = Todays_Date_Text();
  const std::string console = Load_Level();
  const std::string after = Todays_Date_Text();

  EXPECT_EQ(console,
            (c.echo && c.enabled ? std::string(Message) + "\n" : "") + Time_Line("1.000000") + Missing_File_Line());
  const std::vector<std::string> files = Files_In(".");
  if (!c.written) {
    EXPECT_TRUE(files.empty()) << "first file: " << files.front();
    return;
  }
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(files[0] == c.prefix + "_" + before + ".txt" || files[0] == c.prefix + "_" + after + ".txt") << files[0];
  const std::regex line("\\[([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]\\] _GENERAL " + std::string(Message) + "\r\n");
  EXPECT_TRUE(std::regex_match(Read_File(files[0]), line)) << Read_File(files[0]);
}

const SwitchCase Switch_Cases[] = {
    {"LogOff", 0, 1, "gamelog", false},
    {"LogOnEchoOff", 1, 0, "gamelog", true},
    {"LogOnEchoOn", 1, 1, "gamelog", true},
    {"PrefixOutOfLine", 1, 1, "server_game_log_of_the_week", true},
    {"PrefixTooLongForAFileName", 1, 1, std::string(300, 'x'), false},
};
INSTANTIATE_TEST_SUITE_P(Switches, GameLogSwitchTest, ::testing::ValuesIn(Switch_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

using NewSettingsLineTest = StartedServerTest;

TEST_F(NewSettingsLineTest, AnEditBetweenLevelsChangesThePeriodAndWritesExactlyOneLine) {
  ASSERT_TRUE(Load_Server());
  Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=8\n");
  ASSERT_TRUE(Start());
  EXPECT_EQ(Load_Level(), Time_Line("8.000000"));
  EXPECT_EQ(Game_Log(), "");

  Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=4\n");
  EXPECT_EQ(Load_Level(), Time_Line("4.000000"));
  EXPECT_EQ(Load_Level(), Time_Line("4.000000"));
  const std::string log = Game_Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find(std::string("_GENERAL ") + Message), std::string::npos) << log;
}

// Any switch (the combat trail's, the combat messages', the hits from vehicles') turned on
// and off again is a change of the settings as the period is; the line says nothing of which
// setting changed.
TEST_F(NewSettingsLineTest, ASwitchTurnedOnOrOffWritesTheLine) {
  ASSERT_TRUE(Load_Server());
  const std::string period = "[General]\nTimeBeforeRefillIsAllowed=8\n";
  Write_File("Brakewater.ini", period + "CombatTrail=0\nCombatMessages=0\nCombatFromVehicles=0\n");
  ASSERT_TRUE(Start());
  EXPECT_EQ(Load_Level(), Time_Line("8.000000"));
  EXPECT_EQ(Game_Log(), "") << "0 is each switch's value at start";

  for (const char* key : {"CombatTrail", "CombatMessages", "CombatFromVehicles"}) {
    SCOPED_TRACE(key);
    const size_t before = Game_Log().size();
    Write_File("Brakewater.ini", period + key + "=1\n");
    Load_Level();
    Load_Level();
    Write_File("Brakewater.ini", period);
    Load_Level();
    const std::string log = Game_Log().substr(before);
    // Two lines, and the combat trail's level line at each of the two loads that turn it on.
    const ptrdiff_t trail_lines = std::string(key) == "CombatTrail" ? 2 : 0;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2 + trail_lines) << log;
    EXPECT_EQ(log.find(std::string("_GENERAL ") + Message), log.find("_GENERAL")) << log;
  }
}

// A host whose parser leaves 8 + 2^-40 in ST0: stored as a 32-bit float that is 8.0, the
// value in force since start, so no level load reports new settings.
TEST_F(NewSettingsLineTest, AValueThatIsStoredAsTheOneInForceIsNoChange) {
  ASSERT_TRUE(Load_Server());
  Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=8\n");
  Ini().Answer_With_Excess_Precision(std::ldexp(1.0L, -40));
  ASSERT_TRUE(Start());
  EXPECT_EQ(Load_Level(), Time_Line("8.000000"));
  EXPECT_EQ(Load_Level(), Time_Line("8.000000"));
  EXPECT_EQ(Game_Log(), "");
}

}  // namespace
}  // namespace sim
