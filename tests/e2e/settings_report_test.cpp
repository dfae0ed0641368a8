// The console lines that tell a server admin what went wrong with the settings at a level
// load: each cause, after the level load's period line, at every level load; and nothing
// extra when all is well.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>

#include "tests/e2e/report_lines.h"
#include "tests/sim/started_server_fixture.h"

namespace sim {
namespace {

std::string Setting(const std::string& section, const std::string& value) {
  return "[" + section + "]\nTimeBeforeRefillIsAllowed=" + value + "\n";
}

struct ReportCase {
  const char* name;
  std::function<void()> arrange;  // the server's files and host before start
  const char* period;             // the period the level load prints
  std::string report;             // the lines after the period line
};

void File(const std::string& text) { Write_File("Brakewater.ini", text); }

const ReportCase Report_Cases[] = {
    // All well: nothing beyond the period line, whichever section sets the value. 1 and 0
    // are the defaults the report asks the parser with, so a value equal to one is present.
    {"SetInGeneral", [] { File(Setting("General", "3")); }, "3.000000", ""},
    {"SetInTheFrameworkSectionOnly", [] { File(Setting(Framework_Section_Name, "2.5")); }, "2.500000", ""},
    {"SetInBoth", [] { File(Setting("General", "8") + Setting(Framework_Section_Name, "3")); }, "3.000000", ""},
    {"SetToOne", [] { File(Setting("General", "1")); }, "1.000000", ""},
    {"CommentsAndLetterCase", [] { File("; period\n[general]\n timebeforerefillisallowed = 4 ; s\n"); }, "4.000000",
     ""},

    {"NoSettingsFile", [] {}, "1.000000", Missing_File_Line()},
    {"SettingsFileIsAFolder", [] { ASSERT_TRUE(CreateDirectoryA("Brakewater.ini", nullptr)); }, "1.000000",
     Missing_File_Line()},
    {"NoDataFolder",
     [] {
       File(Setting("General", "3"));
       ASSERT_TRUE(RemoveDirectoryA("data"));
     },
     "1.000000", Copy_Not_Made_Line()},
    {"NoParseFromTheHost",
     [] {
       File(Setting("General", "3"));
       IniFiles::Instance().Answer_Null_From_Load(true);
     },
     "1.000000", No_Parse_Line()},

    {"EmptyFile", [] { File(""); }, "1.000000", No_Number_Line(Framework_Section_Name)},
    {"MisspeltKey", [] { File("[General]\nTimeBeforeRefilIsAllowed=3\n"); }, "1.000000",
     No_Number_Line(Framework_Section_Name)},
    {"MisspeltSection", [] { File(Setting("Genral", "3")); }, "1.000000", No_Number_Line(Framework_Section_Name)},
    {"KeyBeforeAnySection", [] { File("TimeBeforeRefillIsAllowed=3\n"); }, "1.000000",
     No_Number_Line(Framework_Section_Name)},
    {"NotANumber", [] { File(Setting("General", "three")); }, "1.000000", No_Number_Line(Framework_Section_Name)},
    {"NotANumberInBoth", [] { File(Setting("General", "x") + Setting(Framework_Section_Name, "")); }, "1.000000",
     No_Number_Line(Framework_Section_Name)},

    {"InfiniteInGeneral", [] { File(Setting("General", "inf")); }, "1.000000", Not_Finite_Line("General", "1.000000")},
    {"BeyondTheFloatRange", [] { File(Setting("General", "1e39")); }, "1.000000",
     Not_Finite_Line("General", "1.000000")},
    {"NotFiniteOverrideKeepsGeneral", [] { File(Setting("General", "2") + Setting(Framework_Section_Name, "nan")); },
     "2.000000", Not_Finite_Line(Framework_Section_Name, "2.000000")},
    {"NotFiniteInBoth", [] { File(Setting("General", "-inf") + Setting(Framework_Section_Name, "nan")); }, "1.000000",
     Not_Finite_Line("General", "1.000000") + Not_Finite_Line(Framework_Section_Name, "1.000000")},

    {"Zero", [] { File(Setting("General", "0")); }, "0.000000", Zero_Or_Below_Line("0.000000")},
    {"Negative", [] { File(Setting("General", "-2")); }, "-2.000000", Zero_Or_Below_Line("-2.000000")},
    {"NegativeOverride", [] { File(Setting("General", "5") + Setting(Framework_Section_Name, "-0.5")); }, "-0.500000",
     Zero_Or_Below_Line("-0.500000")},
    // CombatTrail: 0 and 1 are its values, absent is off; a number besides them is named.
    {"TrailOnAndOff", [] { File(Setting("General", "3") + "CombatTrail=1\n" + Setting(Framework_Section_Name, "4") + "CombatTrail=0\n"); },
     "4.000000", ""},
    {"TrailTwo", [] { File(Setting("General", "3") + "CombatTrail=2\n"); }, "3.000000",
     Trail_Value_Line("General", "off")},
    {"TrailNotFinite", [] { File(Setting("General", "3") + "CombatTrail=inf\n"); }, "3.000000",
     Trail_Value_Line("General", "off")},
    {"TrailBadInGeneralOnInTheFrameworkSection",
     [] { File(Setting("General", "3") + "CombatTrail=-1\n[" + Framework_Section_Name + "]\nCombatTrail=1\n"); },
     "3.000000", Trail_Value_Line("General", "on")},
    {"TrailBadInBoth",
     [] { File(Setting("General", "3") + "CombatTrail=0.5\n[" + Framework_Section_Name + "]\nCombatTrail=10\n"); },
     "3.000000", Trail_Value_Line("General", "off") + Trail_Value_Line(Framework_Section_Name, "off")},
    {"TrailAfterThePeriodsLines", [] { File(Setting("General", "0") + "CombatTrail=3\n"); }, "0.000000",
     Zero_Or_Below_Line("0.000000") + Trail_Value_Line("General", "off")},
    // CombatMessages: the same rules, its lines after the trail's, naming whether the pages
    // are on.
    {"MessagesOnAndOff",
     [] { File(Setting("General", "3") + "CombatMessages=1\n" + Setting(Framework_Section_Name, "4") + "CombatMessages=0\n"); },
     "4.000000", ""},
    {"MessagesTwo", [] { File(Setting("General", "3") + "CombatMessages=2\n"); }, "3.000000",
     Messages_Value_Line("General", "off")},
    {"MessagesBadInTheFrameworkSectionOnInGeneral",
     [] { File(Setting("General", "3") + "CombatMessages=1\n[" + Framework_Section_Name + "]\nCombatMessages=-1\n"); },
     "3.000000", Messages_Value_Line(Framework_Section_Name, "off")},
    {"MessagesBadInGeneralOnInTheFrameworkSection",
     [] { File(Setting("General", "3") + "CombatMessages=nan\n[" + Framework_Section_Name + "]\nCombatMessages=1\n"); },
     "3.000000", Messages_Value_Line("General", "on")},
    // The line says whether the pages are in force, as the level puts them: with a period of
    // one tick or less none is sent, whatever the other section's 1.
    {"MessagesOnInTheFrameworkSectionWithAPeriodOfOneTick",
     [] { File(Setting("General", "0.01") + "CombatMessages=2\n[" + Framework_Section_Name + "]\nCombatMessages=1\n"); },
     "0.010000", Messages_Value_Line("General", "off")},
    {"MessagesAfterTheTrailsLines",
     [] { File(Setting("General", "0") + "CombatMessages=0.5\nCombatTrail=3\n"); }, "0.000000",
     Zero_Or_Below_Line("0.000000") + Trail_Value_Line("General", "off") + Messages_Value_Line("General", "off")},
    // CombatFromVehicles: the same rules, its lines last, naming whether vehicle hits count.
    {"VehiclesTwo", [] { File(Setting("General", "3") + "CombatFromVehicles=2\n"); }, "3.000000",
     Vehicles_Value_Line("General", "off")},
    {"VehiclesBadInGeneralOnInTheFrameworkSection",
     [] { File(Setting("General", "3") + "CombatFromVehicles=-1\n[" + Framework_Section_Name + "]\nCombatFromVehicles=1\n"); },
     "3.000000", Vehicles_Value_Line("General", "on")},
    {"VehiclesAfterTheMessagesLines",
     [] { File(Setting("General", "3") + "CombatFromVehicles=0.5\nCombatMessages=3\nCombatTrail=2\n"); }, "3.000000",
     Trail_Value_Line("General", "off") + Messages_Value_Line("General", "off") + Vehicles_Value_Line("General", "off")},
    {"NegativeBesideANotFiniteValue", [] { File(Setting("General", "-1") + Setting(Framework_Section_Name, "inf")); },
     "-1.000000", Not_Finite_Line(Framework_Section_Name, "-1.000000") + Zero_Or_Below_Line("-1.000000")},
};

class SettingsReportTest : public StartedServerTest, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(SettingsReportTest, EachLevelLoadNamesTheCauseAndThePeriodAfterThePeriodLine) {
  const ReportCase& c = GetParam();
  ASSERT_TRUE(Load_Server());
  c.arrange();
  ConsoleCapture start;
  ASSERT_TRUE(Start());
  EXPECT_EQ(start.Finish(), Load_Line) << c.name << ": nothing extra at start";

  const std::string expected = Time_Line(c.period) + c.report;
  EXPECT_EQ(Load_Level(), expected) << c.name;
  EXPECT_EQ(Load_Level(), expected) << c.name << ": the second level load tells it again";
  EXPECT_EQ(Stop(), Unload_Line) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Causes, SettingsReportTest, ::testing::ValuesIn(Report_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

using SettingsReportLevelsTest = StartedServerTest;

// A cause mended between levels: the next level load reads the file afresh and says nothing.
TEST_F(SettingsReportLevelsTest, AMendedFileSilencesTheReportAtTheNextLevelLoad) {
  ASSERT_TRUE(Load_Server());
  Write_File("Brakewater.ini", Setting("Genral", "3"));
  ASSERT_TRUE(Start());
  EXPECT_EQ(Load_Level(), Time_Line("1.000000") + No_Number_Line(Framework_Section_Name));
  Write_File("Brakewater.ini", Setting("General", "3"));
  EXPECT_EQ(Load_Level(), Time_Line("3.000000"));
  Delete_File("Brakewater.ini");
  EXPECT_EQ(Load_Level(), Time_Line("1.000000") + Missing_File_Line());
}

// A framework that names no settings section: [General] alone is read, and the line names
// it alone; a section that only the framework could name is not read.
TEST_F(SettingsReportLevelsTest, WithoutAFrameworkSectionOnlyGeneralIsReadAndNamed) {
  ASSERT_TRUE(Load_Server());
  hand_over_data_ = false;
  Write_File("Brakewater.ini", Setting(Framework_Section_Name, "3"));
  ASSERT_TRUE(Start());
  EXPECT_EQ(Load_Level(), Time_Line("1.000000") + No_Number_In_General_Line());
  Write_File("Brakewater.ini", Setting("General", "3"));
  EXPECT_EQ(Load_Level(), Time_Line("3.000000"));
}

// The trail writes through the framework's game log: each level load that puts the trail in
// force while the framework's game log switch is off says so, after the trail's other lines
// (only a CombatMessages neither 0 nor 1 is said after it); the trail off, or the switch on,
// says nothing. The section in force decides, and the switch is read afresh.
TEST_F(SettingsReportLevelsTest, TheTrailOnWithTheGameLogOffIsSaidAtEachLevelLoad) {
  const std::string framework = "[" + std::string(Framework_Section_Name) + "]\n";
  struct {
    const char* name;
    uint8_t game_log;
    std::string file;
    std::string report;
  } const cases[] = {
      {"on, the game log off", 0, "CombatTrail=1\n", Trail_Without_Game_Log_Line},
      {"on, the game log on", 1, "CombatTrail=1\n", ""},
      {"off, the game log off", 0, "CombatTrail=0\n", ""},
      {"no key, the game log off", 0, "", ""},
      {"on in [General], off in the framework's section", 0, "CombatTrail=1\n" + framework + "CombatTrail=0\n", ""},
      {"off in [General], on in the framework's section", 0, "CombatTrail=0\n" + framework + "CombatTrail=1\n",
       Trail_Without_Game_Log_Line},
      {"after the line on a value neither 0 nor 1", 0, "CombatTrail=2\n" + framework + "CombatTrail=1\n",
       Trail_Value_Line("General", "on") + Trail_Without_Game_Log_Line},
      {"before the line on a CombatMessages neither 0 nor 1", 0, "CombatTrail=1\nCombatMessages=2\n",
       Trail_Without_Game_Log_Line + Messages_Value_Line("General", "off")},
  };
  ASSERT_TRUE(Load_Server());
  ASSERT_TRUE(Start());
  for (size_t i = 0; i < std::size(cases); ++i) {
    settings_.Game_Log_Enabled() = cases[i].game_log;
    Write_File("Brakewater.ini", Setting("General", "3") + cases[i].file);
    const std::string expected = Time_Line("3.000000") + cases[i].report;
    EXPECT_EQ(Load_Level(), expected) << "case " << i << ": " << cases[i].name;
    EXPECT_EQ(Load_Level(), expected) << "case " << i << ": " << cases[i].name << ", the second level load";
  }
}

// With the framework's echo on, its copy of the game log line comes before the period line,
// as before; the report still comes last.
TEST_F(SettingsReportLevelsTest, TheReportComesAfterTheEchoedGameLogLine) {
  ASSERT_TRUE(Load_Server());
  settings_.Echo_Game_Log() = 1;
  ASSERT_TRUE(Start());
  EXPECT_EQ(Load_Level(), std::string("New settings detected and loaded from Brakewater.ini!\n") +
                              Time_Line("1.000000") + Missing_File_Line());
}

}  // namespace
}  // namespace sim
