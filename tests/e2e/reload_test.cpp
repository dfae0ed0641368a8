// brakewater.dll reloaded the way a server admin reloads it: in one process, cycle after
// cycle of load, start, a level, a hit, a switch to a free character, a death, stop and
// unload. Each cycle gives back what the plug-in took (its host blocks, its object-create
// hook, the temporary settings copy, the game log) and prints the same lines; after the
// first cycle nothing of the process grows: its handles, its heaps' blocks, its committed
// memory, its free thread-local storage slots (tests/sim/process_footprint.h). The suite
// has a process of its own for each test (tests/CMakeLists.txt), so that only the cycles
// count.
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "tests/sim/host_world.h"
#include "tests/sim/match.h"
#include "tests/sim/process_footprint.h"
#include "tests/sim/script_host.h"
#include "tests/sim/started_server_fixture.h"

namespace sim {
namespace {

constexpr int Cycles = 48;
// The process is measured at the end of the first cycle, of every eighth after it and of the
// last: a measurement costs more than a cycle under an x86 emulator.
constexpr int Measured_Every = 8;
constexpr const char* Temp_Copy = "data/TEMPBrakewater.ini";
constexpr const char* Renamed_Log = "renamed_game_log.txt";

// What a cycle showed people: the console, the pages, and the game log without its times.
struct CycleLines {
  std::string console;
  std::vector<std::string> pages;
  std::vector<std::string> game_log;
};

class ReloadTest : public StartedServerTest {
 protected:
  // A period other than the start value and the combat trail on: every cycle writes game
  // log lines.
  void SetUp() override { Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=3\nCombatTrail=1\n"); }

  // Player 1, hit by player 2 0.05 s after both came, 0.1 s into his period.
  struct Fight {
    GameObjectRecord& fighter;
    GameObjectRecord& enemy;
  };
  static Fight Fighter_In_Period(Match& match) {
    GameObjectRecord& fighter = match.Spawn(1, 0);
    GameObjectRecord& enemy = match.Spawn(2, 1);
    match.Advance(0.05);
    match.Hit(fighter, &enemy, 60, 30);
    match.Advance(0.1);
    return Fight{fighter, enemy};
  }

  // The footprint the later cycles are compared with, measured twice: the second
  // measurement is taken while the first's result is alive, as every later one is while the
  // baseline is.
  void Measure_Baseline() {
    baseline_ = Measure_Process_Footprint();
    baseline_ = Measure_Process_Footprint();
  }

  // One cycle with a build of the extension library, which stays loaded from cycle to cycle
  // as the server keeps it. Checks what the cycle must give back: every host block but
  // kept_records hook records, every hook registration but those, the temporary copy, and
  // the game log, which can be renamed and deleted once the plug-in has stopped.
  CycleLines Play_Cycle(int cycle, const char* extension, size_t kept_records) {
    CycleLines lines;
    const size_t hooks_before = library_ ? library_->Object_Create_Hooks().size() : 0;
    if (!Load_Server()) {
      ADD_FAILURE() << "cycle " << cycle << ": the load was refused";
      return lines;
    }
    {
      ConsoleCapture console;
      const bool started = Start(extension);
      lines.console = console.Finish();
      EXPECT_TRUE(started) << "cycle " << cycle << ": the command table was refused";
    }
    lines.console += Load_Level();
    Match match;
    auto [fighter, enemy] = Fighter_In_Period(match);
    GameObjectRecord& fresh = match.Switch(fighter, SwitchOrder::NewFirst);  // free: a page
    match.Advance(0.1);
    match.Kill(fresh, &enemy);
    match.Advance(0.1);
    lines.console += Stop();
    for (const std::string& event : Events())
      if (event.rfind("console: ", 0) == 0) lines.pages.push_back(event);
    Take_Game_Log(cycle, lines);
    Shut_Down();

    const std::vector<Block> left = Allocator().Live_Since(load_mark_);
    EXPECT_EQ(left.size(), kept_records) << "cycle " << cycle << ": host blocks left after unload, the first of "
                                         << (left.empty() ? 0 : left[0].size) << " bytes";
    EXPECT_EQ(library_->Object_Create_Hooks().size(), hooks_before + kept_records)
        << "cycle " << cycle << ": hook registrations";
    EXPECT_FALSE(File_Exists(Temp_Copy)) << "cycle " << cycle;
    return lines;
  }

  // Reads the game log, then renames and deletes it, which no handle left open allows.
  void Take_Game_Log(int cycle, CycleLines& lines) {
    const std::vector<std::string> files = Game_Log_Files(Log_Prefix);
    EXPECT_FALSE(files.empty()) << "cycle " << cycle << ": no game log written";
    for (const std::string& file : files) {
      std::string text = Read_File(file);
      for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.game_log.push_back(text.substr(at, end - at).substr(std::string("[hh:mm:ss] ").size()));
      EXPECT_TRUE(MoveFileA(file.c_str(), Renamed_Log))
          << "cycle " << cycle << ": " << file << " cannot be renamed (error " << GetLastError() << ")";
      EXPECT_TRUE(DeleteFileA(Renamed_Log)) << "cycle " << cycle << ": error " << GetLastError();
    }
  }

  static void Expect_Same_Lines(const CycleLines& first, const CycleLines& lines, int cycle) {
    EXPECT_EQ(lines.console, first.console) << "cycle " << cycle;
    EXPECT_EQ(lines.pages, first.pages) << "cycle " << cycle;
    EXPECT_EQ(lines.game_log, first.game_log) << "cycle " << cycle;
  }

  // Plays the cycles, checking each, and measures the process at the end of the first
  // (baseline_) and of the last (final_). With watch_growth it also measures every
  // Measured_Every cycles: growth_ is what the process had gained by the end of the first
  // measured cycle after which anything had grown, growth_cycle_ that cycle (0: none).
  // Whatever stays alive across measurements is the same at each, so that the test's own
  // memory does not count.
  void Play_Cycles(const char* extension, size_t kept_records, bool watch_growth) {
    CycleLines first;
    for (int cycle = 1; cycle <= Cycles; ++cycle) {
      const CycleLines lines = Play_Cycle(cycle, extension, kept_records);
      if (cycle == 1) {
        first = lines;
        EXPECT_EQ(first.console.rfind(Load_Line, 0), 0u) << first.console;
        EXPECT_NE(first.console.find(Unload_Line), std::string::npos) << first.console;
        EXPECT_EQ(first.pages.size(), 1u) << "the switch to a free character during combat pages";
        Measure_Baseline();
        continue;
      }
      Expect_Same_Lines(first, lines, cycle);
      if (cycle == Cycles) {
        final_ = Measure_Process_Footprint();
      } else if (watch_growth && !growth_cycle_ && (cycle - 1) % Measured_Every == 0) {
        const ProcessFootprint now = Measure_Process_Footprint();
        if (const std::string growth = Footprint_Growth(baseline_, now); !growth.empty()) {
          growth_ = growth;
          growth_cycle_ = cycle;
        }
      }
    }
  }

  ProcessFootprint baseline_, final_;
  std::string growth_;
  int growth_cycle_ = 0;
};

TEST_F(ReloadTest, EachCycleGivesBackWhatItTookAndAfterTheFirstNothingGrows) {
  Play_Cycles(FakeExtension::Complete, 0, true);
  EXPECT_EQ(growth_cycle_, 0) << "the process had grown by the end of cycle " << growth_cycle_ << ":\n" << growth_;
  EXPECT_EQ(Footprint_Growth(baseline_, final_), "")
      << "gained from the end of cycle 1 to the end of cycle " << Cycles;
}

// A bhs.dll without NewRemoveObjectCreateHook keeps calling the hook record of every load,
// so each load leaves that record behind, pointed at a `ret` in a page of its own outside
// the plug-in. That is all a load leaves: one record and one page.
TEST_F(ReloadTest, WithoutTheRemovalFunctionEachLoadLeavesOneRecordAndOnePage) {
  Play_Cycles(FakeExtension::Without_NewRemoveObjectCreateHook, 1, false);

  const std::vector<FakeObjectCreateHook> kept = library_->Object_Create_Hooks();
  ASSERT_EQ(kept.size(), size_t(Cycles)) << "one record a load";
  std::set<uintptr_t> pages;
  size_t expected_growth = 0;  // committed bytes of the records and pages of cycles 2 on
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_TRUE(Allocator().Is_Live(kept[i].record)) << "record " << i;
    const void* callback = *static_cast<const void* const*>(kept[i].record);
    MEMORY_BASIC_INFORMATION page = {}, record = {};
    ASSERT_EQ(VirtualQuery(callback, &page, sizeof page), sizeof page);
    ASSERT_EQ(VirtualQuery(kept[i].record, &record, sizeof record), sizeof record);
    EXPECT_EQ(page.Protect, DWORD(PAGE_EXECUTE_READ)) << "record " << i << ": its callback's page";
    EXPECT_EQ(*static_cast<const uint8_t*>(callback), 0xC3) << "record " << i << ": its callback is a ret";
    pages.insert(reinterpret_cast<uintptr_t>(page.BaseAddress));
    if (i > 0) expected_growth += page.RegionSize + record.RegionSize;
  }
  EXPECT_EQ(pages.size(), size_t(Cycles)) << "a page of its own for each load";

  // Nothing else: no committed memory but the records' and the pages', and no handle, heap
  // block or thread-local storage slot.
  EXPECT_EQ(final_.Committed_Bytes() - baseline_.Committed_Bytes(), expected_growth)
      << "committed bytes gained from the end of cycle 1 to the end of cycle " << Cycles;
  ProcessFootprint besides_committed = final_;
  besides_committed.committed = baseline_.committed;
  EXPECT_EQ(Footprint_Growth(baseline_, besides_committed), "")
      << "gained from the end of cycle 1 to the end of cycle " << Cycles;

  // The server's shutdown: the library goes, and with it the last use of the records.
  HostWorld::Instance().Set_Object_Observer(nullptr);
  library_.reset();
  for (const FakeObjectCreateHook& hook : kept) Allocator().Release(const_cast<void*>(hook.record));
}

// A server that reloads the plug-in in the middle of its levels, with soldiers in the game at
// each stop, and destroys the scripts the stop asks for only at its next frame, after
// FreeLibrary: each unload keeps the image, the next load takes the image that stayed, and
// its start lets the earlier hold go once the old scripts are gone. At most that one image
// stays, and nothing of the process grows after the first cycle.
TEST_F(ReloadTest, WithSoldiersAtEachStopOnAHostThatDestroysLaterOnlyTheOneImageStays) {
  for (int cycle = 1; cycle <= Cycles; ++cycle) {
    ASSERT_TRUE(Load_Server(Build::First, KeptImage::Allowed)) << "cycle " << cycle;
    ASSERT_TRUE(Start()) << "cycle " << cycle;
    ScriptHost::Instance().Set_Destroy_Timing(DestroyTiming::AtNextFrame);
    Load_Level();
    Match match;
    Fighter_In_Period(match);
    Stop();
    plugin_.Unload(KeptImage::Allowed);
    EXPECT_TRUE(LoadedPlugin::Image_Mapped()) << "cycle " << cycle << ": the scripts still live, so the image stays";
    match.Advance(0.1);
    ScriptHost::Instance().Honour_Destroy_Requests();
    ScriptHost::Instance().Remove_All_Objects();
    Shut_Down();
    EXPECT_TRUE(Allocator().Live_Since(started_mark_).empty()) << "cycle " << cycle;
    if (cycle == 1) {
      Measure_Baseline();
    } else if (cycle == Cycles) {
      final_ = Measure_Process_Footprint();
    }
  }
  EXPECT_EQ(Footprint_Growth(baseline_, final_), "") << "gained from the end of cycle 1 to the end of cycle " << Cycles;
  // A last load takes the image, and its stop with no soldier in the game lets it go: the
  // fixture's shutdown checks that FreeLibrary unloads it and every block is back.
  ASSERT_TRUE(Load_Server(Build::First, KeptImage::Allowed));
  ASSERT_TRUE(Start());
}

}  // namespace
}  // namespace sim
