#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/sim/command_table.h"
#include "tests/sim/extension_library.h"
#include "tests/sim/framework_records.h"
#include "tests/sim/loaded_plugin.h"
#include "tests/sim/tracking_allocator.h"
#include "tests/sim/working_directory.h"

// A server of the plug-in framework around a loaded brakewater.dll: it works in a fresh
// temporary directory (with its data folder), holds the framework's records and the
// extension library, and drives the plug-in through its exports in the framework's order.
// Objects it creates (CreatedObjects) are announced to the extension library's hooks, and
// scripts run in the script host.
namespace sim {

class SimulatedServer {
 public:
  static constexpr const char* Default_Log_Prefix = "gamelog";
  static constexpr const char* Default_Section = "C&C_Field.mix";

  // The plug-in must be loaded; the extension library build is chosen by DLL name. The game
  // log is switched on, its echo off, its prefix Default_Log_Prefix.
  explicit SimulatedServer(const LoadedPlugin& plugin, const char* extension = FakeExtension::Complete);
  ~SimulatedServer();
  SimulatedServer(const SimulatedServer&) = delete;
  SimulatedServer& operator=(const SimulatedServer&) = delete;

  // SSGM_Check_Version and SSGM_Plugin_Load, then Set_Script_Commands with the command table
  // (script and object commands in place) and Set_Request_Destroy_Func with the script host's
  // function. Answers what Set_Script_Commands answered.
  bool Start();
  // SSGM_Level_Loaded_Hook.
  void Load_Level();
  // SSGM_Plugin_Unload.
  void Stop();
  // The end of the session: every object goes (its scripts with it), then the plug-in is
  // stopped if it was started and not yet stopped. Call before the plug-in is unloaded.
  void Finish();

  // Blocks of the host allocator live now that were allocated from Set_Script_Commands on:
  // the plug-in's own, since the framework's records hold none of them.
  std::vector<Block> Blocks_Since_Start() const;

  // Files of the game log in the working directory, "<prefix>_<date>.txt", sorted.
  std::vector<std::string> Game_Log_Files();
  // All lines of all game log files, in file order.
  std::string Game_Log();

  const TemporaryWorkingDirectory& Directory() const { return directory_; }
  PluginInfoRecord& Info() { return info_; }
  FrameworkSettingsRecord& Settings() { return settings_; }
  FrameworkDataRecord& Data() { return data_; }
  CommandTableRecord& Commands() { return commands_; }
  const ExtensionLibrary& Extension() const { return extension_; }

 private:
  TemporaryWorkingDirectory directory_;
  const LoadedPlugin& plugin_;
  ExtensionLibrary extension_;
  PluginInfoRecord info_;
  FrameworkSettingsRecord settings_;
  FrameworkDataRecord data_;
  CommandTableRecord commands_;
  uint64_t start_mark_ = 0;
  bool started_ = false, stopped_ = false;
};

}  // namespace sim
