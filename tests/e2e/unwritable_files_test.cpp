// Files that cannot be read or written: a game log prefix of 300 characters (the name is
// longer than a path may be), a game log file that is a folder, a settings file that is a
// folder, and a server without its data folder. The level load goes on with what it can
// read, the line that cannot be written is lost, and the echo on the console still comes.
#include <windows.h>

#include <functional>
#include <string>

#include "tests/e2e/report_lines.h"
#include "tests/sim/started_server_fixture.h"

namespace sim {
namespace {

constexpr const char* Message = "New settings detected and loaded from Brakewater.ini!\n";

struct UnwritableCase {
  const char* name;
  std::function<void(FrameworkSettingsRecord&)> arrange;  // after the settings file is written
  const char* printed;     // the period printed at the level load
  bool log_line_written;   // whether the game log "gamelog_<date>.txt" gets the line
  std::string report;      // the console lines after the period line
};

const UnwritableCase Unwritable_Cases[] = {
    {"GameLogNameOf300Characters",
     [](FrameworkSettingsRecord& settings) { settings.Game_Log_Name().Assign(std::string(300, 'g')); }, "3.000000",
     false, ""},
    {"GameLogFileIsAFolder",
     [](FrameworkSettingsRecord&) {
       ASSERT_TRUE(CreateDirectoryA(("gamelog_" + Todays_Date_Text() + ".txt").c_str(), nullptr));
     },
     "3.000000", false, ""},
    {"SettingsFileIsAFolder",
     [](FrameworkSettingsRecord&) {
       Delete_File("Brakewater.ini");
       ASSERT_TRUE(CreateDirectoryA("Brakewater.ini", nullptr));
     },
     "1.000000", true, Missing_File_Line()},
    {"DataFolderMissing", [](FrameworkSettingsRecord&) { ASSERT_TRUE(RemoveDirectoryA("data")); }, "1.000000", true,
     Copy_Not_Made_Line()},
};

class UnwritableFilesTest : public StartedServerTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableFilesTest, TheLevelLoadGoesOnAndOnlyTheUnwritableLineIsLost) {
  const UnwritableCase& c = GetParam();
  ASSERT_TRUE(Load_Server());
  settings_.Echo_Game_Log() = 1;
  Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=3\n");
  c.arrange(settings_);
  ASSERT_TRUE(Start());

  EXPECT_EQ(Load_Level(), Message + Time_Line(c.printed) + c.report) << c.name << ": the echo comes whatever the file";
  const std::string log = Game_Log();
  EXPECT_EQ(log.find("_GENERAL New settings detected and loaded from Brakewater.ini!\r\n") != std::string::npos,
            c.log_line_written)
      << c.name << ": " << log;
  EXPECT_EQ(Load_Level(), Time_Line(c.printed) + c.report) << c.name << ": a second level load reads the same";
  EXPECT_EQ(Stop(), Unload_Line) << c.name;
  EXPECT_EQ(Ini().Live_Objects(), 0u) << c.name;
  EXPECT_FALSE(File_Exists("data/TEMPBrakewater.ini")) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableFilesTest, ::testing::ValuesIn(Unwritable_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sim
