// Loads brakewater.dll into the simulated server the way the server does, and tells what
// happens at each step: the handshake, start, two level loads with an edit of the
// settings file between them, and stop. The plug-in's own console lines appear as the
// server console shows them.
#include <cstdio>
#include <string>

#include "tests/sim/event_log.h"
#include "tests/sim/host_image.h"
#include "tests/sim/loaded_plugin.h"
#include "tests/sim/message_box_hook.h"
#include "tests/sim/simulated_server.h"
#include "tests/sim/tracking_allocator.h"
#include "tests/sim/working_directory.h"

using namespace sim;

namespace {

void Show(const char* label, HostStringAt text) {
  std::printf("  %-26s \"%s\" (%s, length %u, capacity %u)\n", label, text.Text().c_str(),
              text.Is_Inline() ? "inline" : "host buffer", text.Length(), text.Capacity());
}

// Game log lines written since the last call.
void Show_New_Game_Log_Lines(SimulatedServer& server) {
  static size_t shown = 0;
  const std::string log = server.Game_Log();
  const std::string fresh = log.substr(shown);
  shown = log.size();
  const std::vector<std::string> files = server.Game_Log_Files();
  if (fresh.empty()) {
    std::printf("  game log: no new line\n");
    return;
  }
  std::printf("  game log %s gained: %s", files.back().c_str(), fresh.c_str());
}

void Write_Settings(const char* text) {
  Write_File("Brakewater.ini", text);
  std::printf("Brakewater.ini now reads:\n%s", text);
}

bool Load_Plugin(LoadedPlugin& plugin, Build build) {
  std::printf("Simulated server: build %d, signature at 0x%08X\n", int(build), Addresses_Of(build)->signature);
  Install_Build(build);
  std::printf("Loading %s\n", LoadedPlugin::Dll_Path().c_str());
  if (!plugin.Load()) {
    std::printf("The plug-in refused to load.\n");
    return false;
  }
  std::printf("  loaded: the server build was recognised\n");
  return true;
}

void Show_Rejected_Table(SimulatedServer& server) {
  server.Commands().words[1] = 175;
  std::printf("Set_Script_Commands with version 175 -> %s\n", server.Start() ? "accepted" : "rejected");
  server.Commands().words[1] = 174;
}

void Start(SimulatedServer& server) {
  std::printf("Set_Script_Commands with size 816, version 174 (the plug-in starts):\n");
  const bool accepted = server.Start();
  std::printf("  -> %s\n", accepted ? "accepted" : "rejected");
  std::printf("SSGM_Check_Version and SSGM_Plugin_Load wrote into PluginInfo:\n");
  Show("name (offset 4):", server.Info().Name());
  Show("version (offset 36):", server.Info().Version());
  Show("framework version (64):", server.Info().Framework_Version());
  std::printf("  object-create hooks registered with the extension library: %zu; message boxes: %zu\n",
              server.Extension().Object_Create_Hooks().size(), Message_Box_Events().size());
}

void Load_Level(SimulatedServer& server, const char* what) {
  std::printf("SSGM_Level_Loaded_Hook (%s):\n", what);
  server.Load_Level();
  std::printf("  data/TEMPBrakewater.ini %s\n", File_Exists("data/TEMPBrakewater.ini") ? "present" : "absent");
  Show_New_Game_Log_Lines(server);
}

void Stop(SimulatedServer& server) {
  std::printf("SSGM_Plugin_Unload:\n");
  server.Stop();
  std::printf("  object-create hooks left: %zu; data/TEMPBrakewater.ini %s; blocks of the plug-in left: %zu\n",
              server.Extension().Object_Create_Hooks().size(),
              File_Exists("data/TEMPBrakewater.ini") ? "present" : "gone", server.Blocks_Since_Start().size());
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  LoadedPlugin plugin;
  if (!Load_Plugin(plugin, Build::First)) return 1;
  {
    SimulatedServer server(plugin);
    std::printf("Working directory: %s (game log prefix \"%s\", framework section \"%s\")\n",
                server.Directory().Path().c_str(), SimulatedServer::Default_Log_Prefix,
                SimulatedServer::Default_Section);
    Show_Rejected_Table(server);
    Start(server);
    Write_Settings("[General]\nTimeBeforeRefillIsAllowed=5\n");
    Load_Level(server, "5 differs from the start value 8");
    Write_Settings("[General]\nTimeBeforeRefillIsAllowed=8\n[C&C_Field.mix]\nTimeBeforeRefillIsAllowed=3\n");
    Load_Level(server, "the framework's section now says 3");
    Load_Level(server, "nothing changed");
    Stop(server);
    server.Finish();
  }
  plugin.Unload();
  std::printf("Unloaded. Faulty releases seen by the host allocator: %zu\n",
              TrackingAllocator::Instance().Faulty_Releases().size());
  return 0;
}
