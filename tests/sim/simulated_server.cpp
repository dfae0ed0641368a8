/*
 * Wraps a loaded plug-in in a simulated server. It holds the settings, the data record and the
 * command table that Start hands to the plug-in, and it sets up the script host and the
 * created-objects registry. Start must come before Stop, and Finish removes every object before it
 * stops a plug-in that is still running. Blocks_Since_Start lists the memory blocks still live
 * that were allocated after the plug-in's load, and Game_Log reads back the files the plug-in
 * wrote.
 */
#include "tests/sim/simulated_server.h"

#include "tests/sim/created_objects.h"
#include "tests/sim/message_box_hook.h"
#include "tests/sim/script_commands.h"
#include "tests/sim/script_host.h"

namespace sim {

SimulatedServer::SimulatedServer(const LoadedPlugin& plugin, const char* extension)
    : plugin_(plugin), extension_(extension) {
  settings_.Game_Log_Enabled() = 1;
  settings_.Echo_Game_Log() = 0;
  settings_.Game_Log_Name().Assign(Default_Log_Prefix);
  data_.Set_Section_Name(Default_Section);
  Install_Script_Commands(commands_);
  Install_Object_Commands(commands_);
  // The script host is reset here, so each server starts with no scripts or timers, and it creates
  // scripts through this plug-in.
  ScriptHost::Instance().Reset(plugin_.Call().Create_Script);
  ScriptHost::Instance().Add_Host_Own_Script("MDB_SSGM_Block_Refill");
  CreatedObjects::Instance().Announce_To(&extension_);
  Record_Message_Boxes();
}

SimulatedServer::~SimulatedServer() {
  CreatedObjects::Instance().Clear();
  // The registry is a singleton, so it must stop pointing at extension_, which dies with this
  // server.
  CreatedObjects::Instance().Announce_To(nullptr);
}

bool SimulatedServer::Start() {
  plugin_.Call().SSGM_Check_Version(nullptr, info_.bytes);
  plugin_.Call().SSGM_Plugin_Load(extension_.Module(), settings_.bytes, data_.bytes, nullptr, info_.bytes);
  // The mark is taken after the load, so blocks the load allocated are not counted by
  // Blocks_Since_Start.
  start_mark_ = TrackingAllocator::Instance().Mark();
  void* location = &commands_;
  // The plug-in gets the address of a pointer to the command table; whether it accepts it is what
  // started_ means.
  started_ = plugin_.Call().Set_Script_Commands(&location);
  plugin_.Call().Set_Request_Destroy_Func(reinterpret_cast<void*>(ScriptHost::Destroy_Request_Function()));
  return started_;
}

void SimulatedServer::Load_Level() { plugin_.Call().SSGM_Level_Loaded_Hook(); }

void SimulatedServer::Stop() {
  plugin_.Call().SSGM_Plugin_Unload();
  stopped_ = true;
}

void SimulatedServer::Finish() {
  // Objects go first, so that their scripts are destroyed while the plug-in's image is still
  // loaded.
  ScriptHost::Instance().Remove_All_Objects();
  CreatedObjects::Instance().Clear();
  // Stop is called only when Start succeeded, Stop has not already run and the library is still
  // loaded.
  if (started_ && !stopped_ && plugin_.Is_Loaded()) Stop();
}

std::vector<Block> SimulatedServer::Blocks_Since_Start() const {
  return TrackingAllocator::Instance().Live_Since(start_mark_);
}

std::vector<std::string> SimulatedServer::Game_Log_Files() {
  const std::string prefix = settings_.Game_Log_Name().Text() + "_";
  std::vector<std::string> logs;
  for (const std::string& name : Files_In("."))
    if (name.rfind(prefix, 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
      logs.push_back(name);
  return logs;
}

std::string SimulatedServer::Game_Log() {
  std::string lines;
  for (const std::string& name : Game_Log_Files()) lines += Read_File(name);
  return lines;
}

}  // namespace sim
