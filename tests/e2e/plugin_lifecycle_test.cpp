// The plug-in's start, level loads and stop in a simulated server: console lines, the
// combat period read from the settings file, the temporary copy, the hook registration,
// and what is left after stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/e2e/report_lines.h"
#include "tests/sim/event_log.h"
#include "tests/sim/host_world.h"
#include "tests/sim/started_server_fixture.h"

namespace sim {
namespace {

constexpr const char* Temp_Copy = "data/TEMPBrakewater.ini";

using PluginLifecycleTest = StartedServerTest;

TEST_F(PluginLifecycleTest, StartLevelLoadAndStopPrintTheirLinesAndLeaveNothingBehind) {
  ASSERT_TRUE(Load_Server());
  Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=8\n");
  ConsoleCapture console;
  ASSERT_TRUE(Start());
  EXPECT_EQ(console.Finish(), Load_Line);
  EXPECT_TRUE(Ini().Calls().empty()) << "no file is read at start";
  EXPECT_EQ(Load_Level(), Time_Line("8.000000"));

  EXPECT_EQ(Read_File(Temp_Copy), "[General]\nTimeBeforeRefillIsAllowed=8\n");
  EXPECT_EQ(Game_Log(), "") << "8 is the value in force since start: no new settings";
  const auto hooks = library_->Object_Create_Hooks();
  ASSERT_EQ(hooks.size(), 1u);
  EXPECT_TRUE(Allocator().Is_Live(hooks[0].record));

  EXPECT_EQ(Stop(), Unload_Line);
  EXPECT_TRUE(library_->Object_Create_Hooks().empty()) << "the hook is removed";
  EXPECT_FALSE(Allocator().Is_Live(hooks[0].record));
  const auto left = Blocks_Since_Start();
  EXPECT_TRUE(left.empty()) << left.size() << " blocks of the plug-in left, the first of "
                            << (left.empty() ? 0 : left[0].size) << " bytes";
  EXPECT_EQ(Ini().Count(IniCall::Load), 1u);
  EXPECT_EQ(Ini().Count(IniCall::Release), 1u);
  EXPECT_EQ(Ini().Live_Objects(), 0u);
  EXPECT_FALSE(File_Exists(Temp_Copy)) << "the temporary copy goes at stop";
  EXPECT_TRUE(File_Exists("Brakewater.ini"));
}

struct LevelLoad {
  const char* file;  // the settings file before the level load; null: none
  const char* printed;
  size_t new_lines;    // game log lines that the level load writes
  std::string report;  // the console lines after the period line
};

struct PeriodCase {
  const char* name;
  std::vector<LevelLoad> loads;
};

class CombatPeriodTest : public PluginLifecycleTest, public ::testing::WithParamInterface<PeriodCase> {};

// The first level load compares with the start value 8; each later one with the period in
// force before it, so that every change is reported once, at the level load that finds it.
TEST_P(CombatPeriodTest, EachLevelLoadPrintsThePeriodReadAndReportsAChangeOnce) {
  const PeriodCase& c = GetParam();
  ASSERT_TRUE(Load_Server());
  ASSERT_TRUE(Start());
  ptrdiff_t lines = 0;
  for (size_t i = 0; i < c.loads.size(); ++i) {
    const LevelLoad& load = c.loads[i];
    if (load.file)
      Write_File("Brakewater.ini", load.file);
    else
      Delete_File("Brakewater.ini");
    EXPECT_EQ(Load_Level(), Time_Line(load.printed) + load.report) << "level load " << i;
    const std::string log = Game_Log();
    lines += ptrdiff_t(load.new_lines);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), lines) << "level load " << i << ": " << log;
  }
}

const PeriodCase Period_Cases[] = {
    {"NoSettingsFile", {{nullptr, "1.000000", 1, Missing_File_Line()}}},
    {"NoKey", {{"[General]\n", "1.000000", 1, No_Number_Line(Framework_Section_Name)}}},
    {"GeneralSaysEight", {{"[General]\nTimeBeforeRefillIsAllowed=8\n", "8.000000", 0, ""}}},
    {"FrameworkSectionOverridesGeneral",
     {{"[General]\nTimeBeforeRefillIsAllowed=8\n[Quarry_Field.lvl]\nTimeBeforeRefillIsAllowed=3\n", "3.000000", 1, ""}}},
    {"KeyOnlyInTheFrameworkSection", {{"[Quarry_Field.lvl]\nTimeBeforeRefillIsAllowed=2.5\n", "2.500000", 1, ""}}},
    // A reported change, then an edit: the next level load reports again, and one without
    // a further edit does not.
    {"EachChangeIsReportedAtItsLevelLoad",
     {{"[General]\nTimeBeforeRefillIsAllowed=3\n", "3.000000", 1, ""},
      {"[General]\nTimeBeforeRefillIsAllowed=4\n", "4.000000", 1, ""},
      {"[General]\nTimeBeforeRefillIsAllowed=4\n", "4.000000", 0, ""}}},
};
INSTANTIATE_TEST_SUITE_P(Files, CombatPeriodTest, ::testing::ValuesIn(Period_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PluginLifecycleTest, TheFrameworkSectionsNameIsReadAfreshAtEachLevelLoad) {
  ASSERT_TRUE(Load_Server());
  Write_File("Brakewater.ini",
             "[General]\nTimeBeforeRefillIsAllowed=8\n[First]\nTimeBeforeRefillIsAllowed=2\n"
             "[Second]\nTimeBeforeRefillIsAllowed=5\n");
  ASSERT_TRUE(Start());
  data_.Set_Section_Name("First");
  EXPECT_EQ(Load_Level(), Time_Line("2.000000"));
  data_.Set_Section_Name("Second");
  EXPECT_EQ(Load_Level(), Time_Line("5.000000"));
}

// A host that gives no parse is taken like a missing file: the defaults apply, and nothing
// is read from or released through a null object.
TEST_F(PluginLifecycleTest, ANullParseFromTheHostGivesTheDefaults) {
  ASSERT_TRUE(Load_Server());
  Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=3\n");
  Ini().Answer_Null_From_Load(true);
  ASSERT_TRUE(Start());
  EXPECT_EQ(Load_Level(), Time_Line("1.000000") + No_Parse_Line());
  Stop();
  EXPECT_EQ(Ini().Count(IniCall::Load), 1u);
  EXPECT_EQ(Ini().Count(IniCall::Get_Float), 0u);
  EXPECT_EQ(Ini().Count(IniCall::Release), 0u);
  EXPECT_TRUE(Blocks_Since_Start().empty());
}

// The third known build has no settings-file entries: the start value stays in force and
// nothing is called through an empty entry. Start says so once; the level loads add nothing,
// not even the combat trail's level line, which the file would turn on.
TEST_F(PluginLifecycleTest, OnAHostBuildWithoutTheParserTheStartValueStays) {
  ASSERT_TRUE(Load_Server(Build::Third));
  Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=3\nCombatTrail=1\n");
  ConsoleCapture console;
  ASSERT_TRUE(Start());
  EXPECT_EQ(console.Finish(), Load_Line + std::string(Build_Limits_Line));
  EXPECT_EQ(Load_Level(), Time_Line("8.000000"));
  EXPECT_FALSE(File_Exists(Temp_Copy));
  EXPECT_EQ(Game_Log(), "");
  EXPECT_EQ(Stop(), Unload_Line);
  EXPECT_TRUE(Ini().Calls().empty());
  EXPECT_TRUE(Blocks_Since_Start().empty());
}

// A second accepted command table does not start the plug-in again: no second load line,
// no second hook, and stop leaves nothing of the first start behind.
TEST_F(PluginLifecycleTest, ASecondAcceptedCommandTableDoesNotStartAgain) {
  ASSERT_TRUE(Load_Server());
  ASSERT_TRUE(Start());
  void* location = &table_;
  ConsoleCapture console;
  EXPECT_TRUE(Call().Set_Script_Commands(&location)) << "the table is accepted";
  EXPECT_EQ(console.Finish(), "");
  EXPECT_EQ(library_->Object_Create_Hooks().size(), 1u);
  EXPECT_EQ(Stop(), Unload_Line);
  EXPECT_TRUE(library_->Object_Create_Hooks().empty());
  const auto left = Blocks_Since_Start();
  EXPECT_TRUE(left.empty()) << left.size() << " blocks of the plug-in left";
}

TEST_F(PluginLifecycleTest, WithoutTheHookRegistrationFunctionNothingIsRegisteredOrCalled) {
  ASSERT_TRUE(Load_Server());
  ConsoleCapture console;
  ASSERT_TRUE(Start(FakeExtension::Without_NewAddObjectCreateHook));
  EXPECT_EQ(console.Finish(), Load_Line + std::string(No_Hook_Line));
  EXPECT_TRUE(library_->Object_Create_Hooks().empty());
  Clear_Events();
  HostWorld::Instance().New_Player_Soldier(4, 1);
  EXPECT_TRUE(Events().empty()) << "first event: " << Events().front();
  Load_Level();
  EXPECT_EQ(Stop(), Unload_Line);
  EXPECT_TRUE(Blocks_Since_Start().empty());
}

}  // namespace
}  // namespace sim

namespace sim {
namespace {

// The address range of a loaded module's image.
bool In_Image(HMODULE module, const void* address) {
  const auto* base = reinterpret_cast<const uint8_t*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const auto* at = static_cast<const uint8_t*>(address);
  return at >= base && at < base + nt->OptionalHeader.SizeOfImage;
}

// Without NewRemoveObjectCreateHook the library keeps the hook's record after stop and goes
// on calling it at every object it creates, also once the framework has unloaded the
// plug-in: the record then leads to a function outside the plug-in that does nothing.
TEST_F(PluginLifecycleTest, WithoutTheRemovalFunctionTheKeptHookDoesNothingAfterStopAndUnload) {
  ASSERT_TRUE(Load_Server());
  ASSERT_TRUE(Start(FakeExtension::Without_NewRemoveObjectCreateHook));
  const auto registered = library_->Object_Create_Hooks();
  ASSERT_EQ(registered.size(), 1u);
  const void* record = registered[0].record;
  const void* callback = *static_cast<const void* const*>(record);
  EXPECT_TRUE(In_Image(plugin_.Module(), callback)) << "while running, the hook is the plug-in's";

  EXPECT_EQ(Stop(), Unload_Line);
  ASSERT_EQ(library_->Object_Create_Hooks().size(), 1u) << "the library cannot be asked to forget it";
  EXPECT_TRUE(Allocator().Is_Live(record)) << "the record stays while the library keeps it";
  const void* idle = *static_cast<const void* const*>(record);
  EXPECT_FALSE(In_Image(plugin_.Module(), idle)) << "the kept hook still leads into the plug-in: " << idle;
  Clear_Events();
  HostWorld::Instance().New_Player_Soldier(4, 1);
  EXPECT_TRUE(Events().empty()) << "after stop the hook attaches nothing; first event: " << Events().front();

  plugin_.Unload();
  HostWorld::Instance().New_Player_Soldier(5, 1);  // the library calls the kept record again
  EXPECT_TRUE(Events().empty()) << "first event: " << Events().front();

  // The server's shutdown: the library goes, and with it the last use of the record.
  HostWorld::Instance().Set_Object_Observer(nullptr);
  library_.reset();
  Allocator().Release(const_cast<void*>(record));
}

}  // namespace
}  // namespace sim
