#pragma once
// A fixture for the game log, the settings file and the refill guard's start, level reset
// and stop, linked directly: the simulated host of the first build is the host, its
// tracking allocator the host allocator, the framework's records are the simulator's, and
// the test works in a fresh temporary directory with the clock held at a chosen time. A
// test fails with a block left, a settings-file object not released, or a fault in the
// simulated host.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/host_build.h"
#include "engine/host_entry_table.h"
#include "gamelog/game_log_clock.h"
#include "host/framework_records.h"
#include "tests/sim/framework_records.h"
#include "tests/sim/host_image.h"
#include "tests/sim/host_routines.h"
#include "tests/sim/ini_files.h"
#include "tests/sim/simulator_test.h"
#include "tests/sim/tracking_allocator.h"
#include "tests/sim/working_directory.h"

namespace lifecycle_test {

// 7 March 2024, 14:03:27.
constexpr LocalTime Default_Time = {2024, 3, 7, 14, 3, 27};
inline LocalTime Clock_Reading = Default_Time;
inline LocalTime Held_Clock() { return Clock_Reading; }

constexpr const char* Log_Prefix = "gamelog";
constexpr const char* Todays_Log = "gamelog_3-7-2024.txt";
constexpr const char* Framework_Section = "Quarry_Field.lvl";
constexpr const char* New_Settings_Line =
    "[14:03:27] _GENERAL New settings detected and loaded from Brakewater.ini!\r\n";

// Makes the host allocator answer null: for the allocation numbered Which (from 1) after
// construction, or for every allocation when Which is 0. Restores the entries when it goes.
class AllocationFailure {
 public:
  explicit AllocationFailure(uint64_t which) {
    Which = which;
    Count = 0;
    Saved_New = HostEntries.Host_New;
    Saved_New_Array = HostEntries.Host_New_Array;
    HostEntries.Host_New = &Failing_New;
    HostEntries.Host_New_Array = &Failing_New;
  }
  ~AllocationFailure() {
    HostEntries.Host_New = Saved_New;
    HostEntries.Host_New_Array = Saved_New_Array;
  }
  AllocationFailure(const AllocationFailure&) = delete;
  AllocationFailure& operator=(const AllocationFailure&) = delete;

  // Allocations asked for since construction, the failed one included.
  static uint64_t Allocations() { return Count; }

 private:
  static void* HOST_CDECL Failing_New(uint32_t size) {
    ++Count;
    return Which == 0 || Count == Which ? nullptr : sim::Host_New(size);
  }
  static inline uint64_t Which = 0, Count = 0;
  static inline decltype(HostEntries.Host_New) Saved_New = nullptr, Saved_New_Array = nullptr;
};

class LifecycleTest : public sim::SimulatorTest {
 protected:
  void SetUp() override {
    sim::Install_Build(sim::Build::First);
    Detect_Host_Build();
    sim::IniFiles::Instance().Reset();
    Clock_Reading = Default_Time;
    Game_Log_Clock = &Held_Clock;
    settings_.Game_Log_Enabled() = 1;
    settings_.Game_Log_Name().Assign(Log_Prefix);
    data_.Set_Section_Name(Framework_Section);
    Framework_Settings = reinterpret_cast<FrameworkSettings*>(settings_.bytes);
    Framework_Data = reinterpret_cast<FrameworkData*>(data_.bytes);
    mark_ = Memory().Mark();
  }

  void TearDown() override {
    Framework_Settings = nullptr;
    Framework_Data = nullptr;
    Game_Log_Clock = &Runtime_Local_Time;
    const auto live = Memory().Live_Since(mark_);
    EXPECT_TRUE(live.empty()) << live.size() << " blocks left, the first of " << (live.empty() ? 0 : live[0].size)
                              << " bytes";
    EXPECT_EQ(Ini().Live_Objects(), 0u) << "settings-file objects not released";
    sim::SimulatorTest::TearDown();
  }

  static sim::TrackingAllocator& Memory() { return sim::TrackingAllocator::Instance(); }
  static sim::IniFiles& Ini() { return sim::IniFiles::Instance(); }

  sim::TemporaryWorkingDirectory directory_;
  sim::FrameworkSettingsRecord settings_;
  sim::FrameworkDataRecord data_;
  uint64_t mark_ = 0;
};

}  // namespace lifecycle_test
