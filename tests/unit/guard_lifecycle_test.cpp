// The refill guard's start, level reset and stop, linked directly against the fake
// extension library and the simulated host.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "guard/combat_state.h"
#include "guard/combat_time.h"
#include "guard/guard_lifecycle.h"
#include "guard/guard_settings.h"
#include "guard/object_create_hook.h"
#include "host/command_table.h"
#include "host/extension_binding.h"
#include "host/extension_functions.h"
#include "tests/sim/command_table.h"
#include "tests/sim/console_capture.h"
#include "tests/sim/host_faults.h"
#include "tests/sim/extension_library.h"
#include "tests/sim/message_box_hook.h"
#include "tests/sim/script_commands.h"
#include "tests/unit/lifecycle_test_support.h"

namespace {

using lifecycle_test::AllocationFailure;
using lifecycle_test::LifecycleTest;
using sim::ConsoleCapture;
using sim::IniCall;

constexpr const char* Load_Line = "Loaded vantor's anti brakewater plugin\n";
constexpr const char* Unload_Line = "Un-loaded vantor's anti brakewater plugin\n";
std::string Time_Line(const char* value) {
  return std::string("Time before players are allowed to refill after recieving inf damage: ") + value + "\n";
}

// What the extension library's removal saw: the registration, and whether the record was
// still the plug-in's live block then.
struct Removal {
  int32_t registration;
  bool record_live;
};
std::vector<Removal> Removals;
const sim::ExtensionLibrary* Library = nullptr;
NewRemoveObjectCreateHookFunction Library_Remove = nullptr;

void __attribute__((cdecl)) Observed_Remove(int32_t registration) {
  const auto hooks = Library->Object_Create_Hooks();
  bool live = false;
  for (const auto& hook : hooks)
    if (hook.registration == registration) live = sim::TrackingAllocator::Instance().Is_Live(hook.record);
  Removals.push_back({registration, live});
  Library_Remove(registration);
}

class GuardLifecycleTest : public LifecycleTest {
 protected:
  void SetUp() override {
    LifecycleTest::SetUp();
    sim::Record_Message_Boxes();
    sim::Install_Script_Commands(table_);
    HostCommands = reinterpret_cast<HostCommandTable*>(&table_);
    ExtensionModule = library_.Module();
    Bind_Extension_Library();
    Library = &library_;
    Library_Remove = Bound_NewRemoveObjectCreateHook();
    Extension::NewRemoveObjectCreateHook = reinterpret_cast<void*>(&Observed_Remove);
    Removals.clear();
    CombatState = {};
  }
  void TearDown() override {
    LifecycleTest::TearDown();
    HostCommands = nullptr;
    ExtensionModule = nullptr;
  }

  // Runs the step and answers what it printed on the console.
  template <class Step>
  static std::string Console_Of(Step step) {
    ConsoleCapture console;
    step();
    return console.Finish();
  }

  sim::CommandTableRecord table_;
  sim::ExtensionLibrary library_{sim::FakeExtension::Complete};
};

TEST_F(GuardLifecycleTest, StartMakesTheSettingsAt8AndRegistersTheHookWhichStopRemovesFirst) {
  EXPECT_EQ(Combat_Time_In_Force(), 8.0f) << "before start";
  EXPECT_EQ(Console_Of(Plugin_Start), Load_Line);
  ASSERT_NE(Guard_Settings, nullptr);
  EXPECT_EQ(Guard_Settings->InForce.CombatTime, 8.0f);
  EXPECT_EQ(Combat_Time_In_Force(), 8.0f) << "between start and the first level load";
  EXPECT_TRUE(Ini().Calls().empty()) << "no file is read at start";
  EXPECT_TRUE(sim::Files_In("data").empty());

  const auto hooks = library_.Object_Create_Hooks();
  ASSERT_EQ(hooks.size(), 1u);
  const auto* record = static_cast<const ObjectCreateHookRecord*>(hooks[0].record);
  EXPECT_EQ(record->Callback, &Object_Create_Hook);
  EXPECT_EQ(record->Data, nullptr);
  EXPECT_TRUE(Memory().Is_Live(record)) << "the record is the plug-in's block";

  EXPECT_EQ(Console_Of(Plugin_Stop), Unload_Line);
  ASSERT_EQ(Removals.size(), 1u);
  EXPECT_EQ(Removals[0].registration, hooks[0].registration);
  EXPECT_TRUE(Removals[0].record_live) << "removed before the record goes back";
  EXPECT_TRUE(library_.Object_Create_Hooks().empty());
  EXPECT_EQ(Guard_Settings, nullptr);
  EXPECT_EQ(Combat_Time_In_Force(), 8.0f) << "after stop";
}

// Entries of players who still have a soldier keep their fractions; those of players
// without one go free, so no later player finds them.
TEST_F(GuardLifecycleTest, LevelLoadReadsThePeriodAndEndsEveryCombatPeriodButKeepsTheFractions) {
  Plugin_Start();
  for (int i = 0; i < CombatStateTable::Players; ++i) {
    PlayerCombatState* state = Claim_Combat_State(1000 * i);
    ASSERT_NE(state, nullptr) << "player " << 1000 * i;
    state->Soldiers = i % 2;
    state->HealthFraction = 0.25f + i;
    state->ArmorFraction = 0.5f + i;
    state->InCombat = 1;
    state->SecondsRemaining = 7.5f + i;
    state->StartHealthFraction = 0.75f + i;
    state->StartArmorFraction = 0.125f + i;
    state->CountLeft = uint8_t(i % 3 == 0);
  }
  CombatState.FullReported = 1;
  sim::Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=3\n");
  EXPECT_EQ(Console_Of(Level_Loaded), Time_Line("3.000000"));
  EXPECT_EQ(Combat_Time_In_Force(), 3.0f);
  EXPECT_EQ(CombatState.FullReported, 0) << "a full table is reported again in the new level";
  for (int i = 0; i < CombatStateTable::Players; ++i) {
    const PlayerCombatState* state = Find_Combat_State(1000 * i);
    if (i % 2 == 0) {
      EXPECT_EQ(state, nullptr) << "player " << 1000 * i << " has no soldier";
      continue;
    }
    ASSERT_NE(state, nullptr) << "player " << 1000 * i;
    EXPECT_EQ(state->InCombat, 0) << "player " << i;
    EXPECT_EQ(state->SecondsRemaining, 0.0f) << "player " << i;
    EXPECT_EQ(state->CountLeft, 0) << "player " << i;
    EXPECT_EQ(state->HealthFraction, 0.25f + i) << "player " << i;
    EXPECT_EQ(state->ArmorFraction, 0.5f + i) << "player " << i;
    EXPECT_EQ(state->StartHealthFraction, 0.75f + i) << "player " << i;
    EXPECT_EQ(state->StartArmorFraction, 0.125f + i) << "player " << i;
  }
  Plugin_Stop();
}

// Without GuardSettings the start value stays in force and the level load still prints it
// and resets the players; no listener is in force, so the trail writes no level line.
TEST_F(GuardLifecycleTest, WithoutMemoryForTheSettingsTheStartValueStaysInForce) {
  {
    AllocationFailure failure(1);
    Plugin_Start();
  }
  EXPECT_EQ(Guard_Settings, nullptr);
  EXPECT_EQ(library_.Object_Create_Hooks().size(), 1u) << "the hook is registered all the same";
  sim::Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=3\nCombatTrail=1\n");
  PlayerCombatState* state = Claim_Combat_State(127);
  state->Soldiers = 1;
  state->InCombat = 1;
  EXPECT_EQ(Console_Of(Level_Loaded), Time_Line("8.000000"));
  EXPECT_EQ(state->InCombat, 0);
  EXPECT_TRUE(Ini().Calls().empty());
  EXPECT_EQ(sim::Read_File(lifecycle_test::Todays_Log), "");
  EXPECT_EQ(Console_Of(Plugin_Stop), Unload_Line);
  EXPECT_TRUE(library_.Object_Create_Hooks().empty());
}

// The combat trail's level line with a framework record whose section name is longer than
// the simulated framework's record holds: a game log text is cut at 2047 characters, the
// message and then the whole line, so a name beyond 2007 characters loses its end and the
// closing bracket; the line is never written beyond that.
struct LongSectionCase {
  size_t length;       // of the section's name
  size_t kept;         // of its characters in the line
  bool closing_bracket;
};

TEST_F(GuardLifecycleTest, ASectionNameTooLongForAGameLogLineIsCutWithTheLine) {
  const LongSectionCase cases[] = {{2007, 2007, true}, {2008, 2008, false}, {5000, 2008, false}};
  sim::Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=3\nCombatTrail=1\n");
  Plugin_Start();
  Console_Of(Level_Loaded);  // the new settings' line
  for (size_t i = 0; i < std::size(cases); ++i) {
    const LongSectionCase& c = cases[i];
    std::string name;
    while (name.size() < c.length) name += char('0' + name.size() % 10);
    // The framework's record: its table pointer, then the zero-terminated name.
    std::vector<uint32_t> record(2 + c.length / 4, 0);
    std::memcpy(record.data() + 1, name.data(), name.size());
    Framework_Data = reinterpret_cast<FrameworkData*>(record.data());
    sim::Delete_File(lifecycle_test::Todays_Log);
    Console_Of(Level_Loaded);
    Framework_Data = reinterpret_cast<FrameworkData*>(data_.bytes);
    EXPECT_EQ(sim::Read_File(lifecycle_test::Todays_Log),
              "[14:03:27] _COMBATTRAIL level section=[" + name.substr(0, c.kept) + (c.closing_bracket ? "]" : "") +
                  "\r\n")
        << "case " << i << ": a name of " << c.length << " characters";
  }
  Plugin_Stop();
}

TEST_F(GuardLifecycleTest, WithoutTheRegistrationFunctionNoHookAndNoRecord) {
  Extension::NewAddObjectCreateHook = nullptr;
  Plugin_Start();
  EXPECT_TRUE(library_.Object_Create_Hooks().empty());
  EXPECT_EQ(Memory().Live_Since(mark_).size(), 3u) << "the settings object and its two names, no record";
  Plugin_Stop();
  EXPECT_TRUE(Removals.empty()) << "nothing to remove";
}

// A record that cannot be unregistered stays with the library rather than be released
// under it, and leads to a function outside the plug-in that does nothing; a later stop
// that can remove it gives it back.
TEST_F(GuardLifecycleTest, WithoutTheRemovalFunctionTheRecordStaysRegisteredAndLive) {
  Plugin_Start();
  Extension::NewRemoveObjectCreateHook = nullptr;
  Plugin_Stop();
  const auto hooks = library_.Object_Create_Hooks();
  ASSERT_EQ(hooks.size(), 1u);
  EXPECT_TRUE(Memory().Is_Live(hooks[0].record));
  const auto* record = static_cast<const ObjectCreateHookRecord*>(hooks[0].record);
  EXPECT_NE(record->Callback, &Object_Create_Hook) << "the kept record must not lead into the plug-in";
  record->Callback(nullptr, nullptr);  // does nothing and returns

  Extension::NewRemoveObjectCreateHook = reinterpret_cast<void*>(&Observed_Remove);
  Plugin_Stop();
  EXPECT_TRUE(library_.Object_Create_Hooks().empty());
}

// The host allocator answers null at each allocation of a whole run in turn: start, two
// level loads with a change between them, stop. Nothing faults, nothing leaks, every parse
// goes back, and every console line still comes.
TEST_F(GuardLifecycleTest, EveryAllocationFailingInTurnLeavesNoBlockAndNoFault) {
  sim::Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=3\n");
  for (uint64_t failing = 1;; ++failing) {
    const uint64_t mark = Memory().Mark();
    std::string console;
    uint64_t allocations = 0;
    {
      AllocationFailure failure(failing);
      console += Console_Of(Plugin_Start);
      console += Console_Of(Level_Loaded);
      sim::Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=4\n");
      console += Console_Of(Level_Loaded);
      sim::Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=3\n");
      console += Console_Of(Plugin_Stop);
      allocations = AllocationFailure::Allocations();
    }
    EXPECT_EQ(console.rfind(Load_Line, 0), 0u) << "allocation " << failing << ": " << console;
    EXPECT_EQ(console.size() - console.rfind(Unload_Line), std::string(Unload_Line).size())
        << "allocation " << failing << ": " << console;
    EXPECT_TRUE(Memory().Live_Since(mark).empty()) << "allocation " << failing;
    EXPECT_TRUE(sim::Faults().empty()) << "allocation " << failing << ": " << sim::Faults().front();
    EXPECT_EQ(Ini().Count(IniCall::Release), Ini().Count(IniCall::Load)) << "allocation " << failing;
    EXPECT_TRUE(library_.Object_Create_Hooks().empty()) << "allocation " << failing;
    EXPECT_FALSE(sim::File_Exists("data/TEMPBrakewater.ini")) << "allocation " << failing;
    if (allocations < failing) {
      EXPECT_GE(failing, 8u) << "a run allocates the settings, two names, the record and texts";
      break;
    }
  }
}

}  // namespace
