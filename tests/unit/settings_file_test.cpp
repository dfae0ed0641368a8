// SettingsFile: its names, the temporary copy, the host's parse and the new-settings line.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>

#include "settings/settings_file.h"
#include "tests/unit/lifecycle_test_support.h"

namespace {

using lifecycle_test::LifecycleTest;
using lifecycle_test::New_Settings_Line;
using lifecycle_test::Todays_Log;
using sim::IniCall;
using sim::Read_File;
using sim::Write_File;

constexpr const char* Temp_Copy = "data/TEMPBrakewater.ini";

class SettingsFileTest : public LifecycleTest {
 protected:
  // One level load's work as the refill guard does it; answers the period read, and leaves
  // the switches read in values_.
  float Load_Level(float in_force) {
    // Reload refreshes the copy and the parse. Clearing Reported lets a change be logged again for
    // this level.
    settings_file_->Reload();
    settings_file_->Reported = false;
    // The value in force is placed in CombatTime first, so a result equal to it shows whether
    // Read_Settings wrote anything.
    values_.CombatTime = in_force;
    settings_file_->Read_Settings(values_);
    return values_.CombatTime;
  }
  void SetUp() override {
    LifecycleTest::SetUp();
    // Each test gets a fresh SettingsFile. TearDown resets it before the base TearDown, so its
    // release and its deletion of the copy come first.
    settings_file_.emplace();
  }
  void TearDown() override {
    settings_file_.reset();
    LifecycleTest::TearDown();
  }
  std::optional<SettingsFile> settings_file_;
  // The values in force start as a period of 8 with the three switches off.
  SettingValues values_{8.0f, false, false, false};
};

TEST_F(SettingsFileTest, ConstructionSetsTheNamesFromTheHostAllocatorAndTouchesNoFile) {
  // The fixture's object is dropped before the mark is taken, so Live_Since counts only the blocks
  // of the new one.
  settings_file_.reset();
  const uint64_t mark = Memory().Mark();
  settings_file_.emplace();
  EXPECT_STREQ(settings_file_->FileName, "Brakewater.ini");
  EXPECT_STREQ(settings_file_->TempName, "TEMPBrakewater.ini");
  EXPECT_EQ(settings_file_->Ini.Get(), nullptr);
  EXPECT_FALSE(settings_file_->Reported);
  const auto blocks = Memory().Live_Since(mark);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].address, reinterpret_cast<uintptr_t>(settings_file_->FileName));
  // "Brakewater.ini" has 14 characters, plus 1 terminator, giving 15.
  EXPECT_EQ(blocks[0].size, 15u) << "the name and its terminating zero";
  EXPECT_EQ(blocks[1].address, reinterpret_cast<uintptr_t>(settings_file_->TempName));
  // That is 14 + 5 = 19, the 4 letters of "TEMP" plus the terminator.
  EXPECT_EQ(blocks[1].size, 19u) << "the file name's length plus 5";
  EXPECT_TRUE(sim::Files_In("data").empty());
  EXPECT_TRUE(Ini().Calls().empty());
}

TEST_F(SettingsFileTest, ReloadRefreshesTheCopyAndReplacesTheParsedFile) {
  Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=3\n");
  // A stale copy is overwritten by Reload, not kept.
  Write_File(Temp_Copy, "stale copy of an older level");
  settings_file_->Reload();
  EXPECT_EQ(Read_File(Temp_Copy), "[General]\nTimeBeforeRefillIsAllowed=3\n");
  const void* first = settings_file_->Ini.Get();
  ASSERT_NE(first, nullptr);

  Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=4\n");
  settings_file_->Reload();
  EXPECT_EQ(Read_File(Temp_Copy), "[General]\nTimeBeforeRefillIsAllowed=4\n");
  const auto& calls = Ini().Calls();
  // The expected calls are the first load, the release of that parse, and the second load.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, IniCall::Load);
  EXPECT_EQ(calls[0].name, "TEMPBrakewater.ini") << "the host is given the bare name";
  EXPECT_EQ(calls[1].kind, IniCall::Release);
  EXPECT_EQ(calls[1].object, first) << "the earlier parse goes back before the next";
  EXPECT_EQ(calls[2].kind, IniCall::Load);
  EXPECT_EQ(calls[2].object, settings_file_->Ini.Get());
  EXPECT_EQ(Read_File("Brakewater.ini"), "[General]\nTimeBeforeRefillIsAllowed=4\n") << "never written";

  // Without the settings file the old copy is gone and the host parses nothing.
  sim::Delete_File("Brakewater.ini");
  // With no settings file, Reload removes the copy. The next Load_Level parses nothing and gives
  // the default period of 1, replacing 8.
  settings_file_->Reload();
  EXPECT_FALSE(sim::File_Exists(Temp_Copy));
  EXPECT_EQ(Load_Level(8.0f), 1.0f);

  settings_file_.reset();
  // After destruction, every load has been matched by a release.
  EXPECT_EQ(Ini().Count(IniCall::Release), Ini().Count(IniCall::Load));
}

struct ReadCase {
  const char* name;
  const char* file;  // null: no settings file
  // in_force is put into CombatTime before reading; read is the period expected afterwards.
  float in_force, read;
  bool reported;
};

class ReadSettingsTest : public SettingsFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadSettingsTest, ReadsGeneralThenTheFrameworksSectionAndReportsAChange) {
  const ReadCase& c = GetParam();
  if (c.file) Write_File("Brakewater.ini", c.file);
  EXPECT_EQ(Load_Level(c.in_force), c.read);
  EXPECT_EQ(settings_file_->Reported, c.reported);
  // The new-settings line is written to today's log only when the read value differs from the one
  // in force.
  EXPECT_EQ(Read_File(Todays_Log), c.reported ? New_Settings_Line : "");
}

// When the key is missing, the period is 1. That change is reported only when 1 was not already in
// force, as NoKeyWithOneInForce shows. Zero and negative values are taken as they are.
const ReadCase Read_Cases[] = {
    {"SameAsInForce", "[General]\nTimeBeforeRefillIsAllowed=8\n", 8.0f, 8.0f, false},
    {"ChangedFromInForce", "[General]\nTimeBeforeRefillIsAllowed=8\n", 1.0f, 8.0f, true},
    {"NoKeyGivesOne", "[General]\nOther=8\n", 8.0f, 1.0f, true},
    {"NoKeyWithOneInForce", "", 1.0f, 1.0f, false},
    {"NoFileGivesOne", nullptr, 8.0f, 1.0f, true},
    {"FrameworkSectionOverridesGeneral",
     "[General]\nTimeBeforeRefillIsAllowed=8\n[Quarry_Field.lvl]\nTimeBeforeRefillIsAllowed=3\n", 8.0f, 3.0f, true},
    {"FrameworkSectionAloneOverridesTheDefault", "[Quarry_Field.lvl]\nTimeBeforeRefillIsAllowed=2.5\n", 8.0f, 2.5f,
     true},
    {"OtherSectionsDoNotCount", "[Other]\nTimeBeforeRefillIsAllowed=5\n", 8.0f, 1.0f, true},
    {"ZeroIsAccepted", "[General]\nTimeBeforeRefillIsAllowed=0\n", 8.0f, 0.0f, true},
    {"NegativeIsAccepted", "[General]\nTimeBeforeRefillIsAllowed=-2\n", 8.0f, -2.0f, true},
    {"CommentsAndSpacing",
     "; server settings\n[ General ]\n# period\n timebeforerefillisallowed = 4.5 ; seconds\n", 8.0f, 4.5f, true},
};
INSTANTIATE_TEST_SUITE_P(Files, ReadSettingsTest, ::testing::ValuesIn(Read_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The framework's section name is taken from data_ at each load. The first level finds 2 in
// [First]. [Second] has no key, so it takes [General]'s 6 as its default.
TEST_F(SettingsFileTest, TheFrameworkSectionIsReadWithTheGeneralValueAsItsDefault) {
  Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=6\n[First]\nTimeBeforeRefillIsAllowed=2\n");
  data_.Set_Section_Name("First");
  EXPECT_EQ(Load_Level(8.0f), 2.0f);
  data_.Set_Section_Name("Second");
  EXPECT_EQ(Load_Level(2.0f), 6.0f) << "the section's name is read afresh";

  const auto& calls = Ini().Calls();
  // The first level makes 1 load and 8 reads, 9 calls at indices 0 to 8. The second level's
  // release is at 9, its load at 10, and its reads at 11 to 18.
  ASSERT_EQ(calls.size(), 19u);  // load, eight reads; release, load, eight reads
  EXPECT_EQ(calls[9].kind, IniCall::Release);
  EXPECT_EQ(calls[10].kind, IniCall::Load);
  // The second level's reads, each key in [General], then in the framework's section with
  // [General]'s value as the default: the period, the combat trail's switch, the messages',
  // the hits from vehicles'.
  struct Read {
    const char* section;
    const char* key;
    float default_value;
  };
  // The [General] read defaults to 1 for the period and 0 for each switch. The section read then
  // defaults to whatever [General] gave.
  const Read expected[] = {{"General", "TimeBeforeRefillIsAllowed", 1.0f}, {"Second", "TimeBeforeRefillIsAllowed", 6.0f},
                           {"General", "CombatTrail", 0.0f},               {"Second", "CombatTrail", 0.0f},
                           {"General", "CombatMessages", 0.0f},            {"Second", "CombatMessages", 0.0f},
                           {"General", "CombatFromVehicles", 0.0f},        {"Second", "CombatFromVehicles", 0.0f}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    const IniCall& read = calls[11 + i];
    EXPECT_EQ(read.name, expected[i].section) << i;
    EXPECT_EQ(read.key, expected[i].key) << i;
    EXPECT_EQ(read.value, expected[i].default_value) << i;
  }
}

// A case of an on/off setting; KEY in the file stands for the key's name, key for it in
// lower case.
struct SwitchCase {
  const char* name;
  const char* file;
  bool in_force, read, reported;
};

// Each case runs for every on/off setting; the others stay off throughout.
struct OnOffKey {
  const char* key;
  // A pointer to the member lets one test body set and check whichever switch the case pairs it
  // with.
  bool SettingValues::*value;
};
const OnOffKey On_Off_Keys[] = {{"CombatTrail", &SettingValues::CombatTrail},
                                {"CombatMessages", &SettingValues::CombatMessages},
                                {"CombatFromVehicles", &SettingValues::CombatFromVehicles}};

class ReadOnOffSettingTest : public SettingsFileTest,
                             public ::testing::WithParamInterface<std::tuple<OnOffKey, SwitchCase>> {};

// The period stays 8 in every case, so a game log line comes only from a change of the switch.
TEST_P(ReadOnOffSettingTest, OneTurnsItOnTheFrameworksSectionOverridesAndAChangeIsReported) {
  const auto& [key, c] = GetParam();
  std::string file = c.file, lower = key.key;
  for (char& letter : lower) letter = char(std::tolower(static_cast<unsigned char>(letter)));
  // Each pass restarts the search from the start. It ends because none of the key names contains
  // "KEY".
  for (size_t at = file.find("KEY"); at != std::string::npos; at = file.find("KEY")) file.replace(at, 3, key.key);
  // This search continues after each lower-case name it puts in, so a name is never scanned again.
  for (size_t at = file.find("key"); at != std::string::npos; at = file.find("key", at + lower.size()))
    file.replace(at, 3, lower);
  // [General] holds the period at 8, the same as in force, so any log line comes from the switch.
  Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=8\n" + file);
  values_.*key.value = c.in_force;
  EXPECT_EQ(Load_Level(8.0f), 8.0f);
  EXPECT_EQ(values_.*key.value, c.read);
  // The bools add up as integers. The total equals int(read) only if every switch but the tested
  // one stayed off.
  EXPECT_EQ(values_.CombatTrail + values_.CombatMessages + values_.CombatFromVehicles, int(c.read))
      << "the other switches stay off";
  EXPECT_EQ(Read_File(Todays_Log), c.reported ? New_Settings_Line : "");
}

// Only a value of exactly 1, written in any form, turns a switch on; 2, nan and -1 count as off. A
// change is reported only against the value in force, so FrameworkSectionTurnsItOff reports
// nothing.
const SwitchCase Switch_Cases[] = {
    {"NoKeyIsOff", "", false, false, false},
    {"ZeroIsOff", "KEY=0\n", false, false, false},
    {"OneIsOn", "KEY=1\n", false, true, true},
    {"OneStaysOn", "KEY=1\n", true, true, false},
    {"NoKeyTurnsItOff", "", true, false, true},
    {"OneAsADecimalInAnyCaseIsOn", "[general]\nkey = 1.0\n", false, true, true},
    {"TwoCountsAsOff", "KEY=2\n", true, false, true},
    {"NotFiniteCountsAsOff", "KEY=nan\n", false, false, false},
    {"FrameworkSectionTurnsItOn", "KEY=0\n[Quarry_Field.lvl]\nKEY=1\n", false, true, true},
    {"FrameworkSectionTurnsItOff", "KEY=1\n[Quarry_Field.lvl]\nKEY=0\n", false, false, false},
    {"ABadValueInTheFrameworkSectionIsOff", "KEY=1\n[Quarry_Field.lvl]\nKEY=-1\n", true, false, true},
    {"OtherSectionsDoNotCount", "[Other]\nKEY=1\n", false, false, false},
};
// The combination gives 3 keys times 12 cases, 36 tests, named for example CombatTrail_NoKeyIsOff.
INSTANTIATE_TEST_SUITE_P(Files, ReadOnOffSettingTest,
                         ::testing::Combine(::testing::ValuesIn(On_Off_Keys), ::testing::ValuesIn(Switch_Cases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).key) + "_" + std::get<1>(info.param).name;
                         });

TEST_F(SettingsFileTest, OneLinePerClearingOfReported) {
  Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=5\n");
  settings_file_->Reload();
  SettingValues values{8.0f, false, false, false};
  // The first read changes the period from 8 to 5 and sets Reported.
  settings_file_->Read_Settings(values);
  values.CombatTime = 8.0f;
  // The period is reset to 8 so the file again differs, but Reported is still set, so no second
  // line is written.
  settings_file_->Read_Settings(values);
  EXPECT_EQ(values.CombatTime, 5.0f) << "the value is taken even when the change is not reported again";
  EXPECT_EQ(Read_File(Todays_Log), New_Settings_Line);
}

TEST_F(SettingsFileTest, ANullParseFromTheHostGivesTheDefaultsWithoutReadingIt) {
  Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=5\n");
  // The simulated host answers the parse with null. The period then falls back to 1 with no key
  // read.
  Ini().Answer_Null_From_Load(true);
  EXPECT_EQ(Load_Level(8.0f), 1.0f);
  EXPECT_EQ(Ini().Count(IniCall::Load), 1u);
  EXPECT_EQ(Ini().Count(IniCall::Get_Float), 0u) << "nothing is read from a null object";
  settings_file_.reset();
  EXPECT_EQ(Ini().Count(IniCall::Release), 0u) << "and nothing is released";
}

// The third known build has no settings-file entries: nothing is copied, parsed or read,
// and the value in force stays.
TEST_F(SettingsFileTest, WithoutTheParserEntriesTheValueInForceStays) {
  const HostEntryTable saved = HostEntries;
  // Clearing the three parser entries stands for a build that lacks them.
  HostEntries.Load_INI = nullptr;
  HostEntries.Release_INI = nullptr;
  HostEntries.INI_Get_Float = nullptr;
  Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=5\n");
  // The 3 in force is kept, and no copy or log file is written.
  EXPECT_EQ(Load_Level(3.0f), 3.0f);
  EXPECT_FALSE(sim::File_Exists(Temp_Copy));
  EXPECT_FALSE(sim::File_Exists(Todays_Log));
  settings_file_.reset();
  HostEntries = saved;
  // This is checked after destruction, so the destructor also made no parser call.
  EXPECT_TRUE(Ini().Calls().empty());
}

TEST_F(SettingsFileTest, DestructionReleasesTheParseAndDeletesOnlyTheCopy) {
  Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=5\n");
  settings_file_->Reload();
  ASSERT_TRUE(sim::File_Exists(Temp_Copy));
  const void* parsed = settings_file_->Ini.Get();
  // Destruction releases the parse and deletes the temporary copy, but leaves the settings file.
  settings_file_.reset();
  EXPECT_FALSE(sim::File_Exists(Temp_Copy));
  EXPECT_TRUE(sim::File_Exists("Brakewater.ini"));
  ASSERT_EQ(Ini().Calls().size(), 2u);
  EXPECT_EQ(Ini().Calls()[1].kind, IniCall::Release);
  EXPECT_EQ(Ini().Calls()[1].object, parsed);
}

}  // namespace
