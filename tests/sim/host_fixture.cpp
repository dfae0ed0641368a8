/*
 * Runs the fixture's load, start, shutdown and teardown against the simulated host. Load_Into lays
 * out the build and takes allocator marks around the library load. Start connects the extension
 * library, the world's observer, the data record, the command table and the script host, then
 * calls the plug-in's exports in the host's order. Shut_Down undoes it, and TearDown checks what
 * the plug-in left behind against the mark taken before the last load.
 */
#include "tests/sim/host_fixture.h"

#include "tests/sim/host_faults.h"
#include "tests/sim/host_world.h"
#include "tests/sim/ini_files.h"
#include "tests/sim/script_commands.h"
#include "tests/sim/script_host.h"

namespace sim {

bool HostTest::Load_Into(Build build, uint8_t sse_flag, KeptImage kept) {
  Install_Build(build, sse_flag);
  Clear_Events();
  IniFiles::Instance().Reset();
  // Blocks allocated from this mark on count as the plug-in's when TearDown looks for what it
  // still holds.
  load_mark_ = Allocator().Mark();
  const bool loaded = plugin_.Load(kept);
  loaded_mark_ = Allocator().Mark();
  return loaded;
}

bool HostTest::Start(const char* extension_library) {
  // The server keeps its extension library loaded while plug-ins come and go.
  if (!library_ || library_name_ != extension_library) {
    library_.emplace(extension_library);
    library_name_ = extension_library;
  }
  // The observer captures this fixture; Shut_Down clears it before the fixture goes away.
  HostWorld::Instance().Set_Object_Observer([this](GameObjectRecord& object) { library_->Object_Created(&object); });
  data_.Set_Section_Name(Framework_Section_Name);
  Install_Script_Commands(table_);
  // A server with objects that carry scripts goes on with them: the plug-in was loaded again
  // in the middle of a level.
  ScriptHost& host = ScriptHost::Instance();
  // With no live scripts the script host starts afresh with the host's own script. Otherwise the
  // existing scripts stay and only the create function switches to the new load's.
  if (host.Live_Scripts() == 0) {
    host.Reset(Call().Create_Script);
    host.Add_Host_Own_Script("MDB_SSGM_Block_Refill");
  } else {
    host.Use_Create_Script(Call().Create_Script);
  }
  Call().SSGM_Check_Version(nullptr, info_.bytes);
  Call().SSGM_Plugin_Load(library_->Module(), settings_.bytes, hand_over_data_ ? data_.bytes : nullptr, nullptr,
                         info_.bytes);
  // Set_Script_Commands receives the address of a variable that holds the table's address.
  void* location = &table_;
  started_mark_ = Allocator().Mark();
  const bool accepted = Call().Set_Script_Commands(&location);
  Call().Set_Request_Destroy_Func(reinterpret_cast<void*>(ScriptHost::Destroy_Request_Function()));
  return accepted;
}

void HostTest::Shut_Down() {
  // The objects' scripts go first, while the library that made them is still loaded.
  if (plugin_.Is_Loaded()) ScriptHost::Instance().Remove_All_Objects();
  if (plugin_.Is_Running()) Call().SSGM_Plugin_Unload();
  // The texts the plug-in assigned are given back before the library is unloaded, so TearDown's
  // block check does not count them.
  info_.Name().Release();
  info_.Version().Release();
  info_.Framework_Version().Release();
  settings_.Game_Log_Name().Release();
  plugin_.Unload();
  ScriptHost::Instance().Reset(nullptr);
  HostWorld::Instance().Set_Object_Observer(nullptr);
  HostWorld::Instance().Clear();
}

void HostTest::TearDown() {
  // Shut_Down runs first, so what the plug-in gives back at shutdown is not counted as kept.
  Shut_Down();
  if (const size_t kept = IniFiles::Instance().Live_Objects())
    Report_Fault("the plug-in never gave back " + std::to_string(kept) + " settings-file objects with Release_INI");
  // A zero mark means no load happened, so there is nothing to check.
  if (load_mark_) {
    const std::vector<Block> kept = Allocator().Live_Since(load_mark_);
    EXPECT_TRUE(kept.empty()) << "the plug-in still holds " << kept.size()
                              << " blocks after its stop and unload; the first: " << (kept.empty() ? 0 : kept[0].size)
                              << " bytes, allocation number " << (kept.empty() ? 0 : kept[0].serial);
  }
  SimulatorTest::TearDown();
}

}  // namespace sim
