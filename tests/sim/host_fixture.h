#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/sim/command_table.h"
#include "tests/sim/event_log.h"
#include "tests/sim/extension_library.h"
#include "tests/sim/framework_records.h"
#include "tests/sim/host_image.h"
#include "tests/sim/loaded_plugin.h"
#include "tests/sim/simulator_test.h"
#include "tests/sim/tracking_allocator.h"
#include "tests/sim/working_directory.h"

// A simulated server of a chosen build with brakewater.dll loaded into it, run under the
// guard-page allocator. At the end of every test the fixture plays the server's shutdown:
// the objects' scripts go, SSGM_Plugin_Unload runs when the plug-in is running, the host's
// records give their texts back and the library is unloaded. Then it fails the test for
// every block the plug-in allocated from its last load on and still holds (the vector math
// tables that the library builds while it loads go back when it is unloaded), for every
// fault in the simulator's log (simulator_test.h), and for every settings-file object the
// plug-in did not give back. Each test works in a fresh temporary directory.
namespace sim {

// The name of the framework's current settings section, which HostTest::Start() hands over.
inline constexpr const char* Framework_Section_Name = "Quarry_Field.lvl";

class HostTest : public SimulatorTest {
 protected:
  // Lays out the build, then loads the library; answers whether the load succeeded. With
  // KeptImage::Allowed the load may find the image that an earlier load kept.
  bool Load_Into(Build build, uint8_t sse_flag = 0, KeptImage kept = KeptImage::Fault);

  // The framework's side of start-up on a loaded plug-in, in the host's order:
  // SSGM_Check_Version, SSGM_Plugin_Load with a build of the fake extension library and the
  // fixture's records, Set_Script_Commands with table_ carrying every command the simulator
  // answers, and Set_Request_Destroy_Func with the script host's function. The script host
  // starts afresh on the plug-in's Create_Script (or, while objects still carry scripts, goes
  // on with them and makes new ones through it), and every object the world makes from now
  // on is announced to the library's object-create hooks. Answers what Set_Script_Commands
  // answered. The extension library stays loaded from one Start to the next while its build
  // is the same, as the server keeps it while it reloads a plug-in.
  bool Start(const char* extension_library = FakeExtension::Complete);

  // The server's shutdown, or its reload of the plug-in: the objects' scripts go,
  // SSGM_Plugin_Unload runs when the plug-in is running, the host's records give their texts
  // back, the library is unloaded and the world is emptied. The extension library stays.
  void Shut_Down();

  void TearDown() override;

  static TrackingAllocator& Allocator() { return TrackingAllocator::Instance(); }
  const Exports& Call() const { return plugin_.Call(); }

  // The server's working directory, fresh and empty but for its data folder.
  TemporaryWorkingDirectory working_directory_;
  // The records and the table the framework hands over; they outlive the plug-in.
  std::optional<ExtensionLibrary> library_;
  std::string library_name_;  // the build library_ holds
  PluginInfoRecord info_;
  FrameworkSettingsRecord settings_;
  FrameworkDataRecord data_;
  // False: Start hands over no data record, as a framework that names no settings section.
  bool hand_over_data_ = true;
  CommandTableRecord table_;

  LoadedPlugin plugin_;
  uint64_t load_mark_ = 0;  // allocator mark taken before the last load; 0 before any
  uint64_t loaded_mark_ = 0;  // right after it: blocks between the two are the library's load's own
  uint64_t started_mark_ = 0;  // right before Set_Script_Commands: blocks from here on are the plug-in's own
};

}  // namespace sim
