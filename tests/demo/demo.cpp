// Loads brakewater.dll into the simulated server the way the server does, and tells what
// happens at each step: the handshake, start, a level load with the combat trail and the
// combat messages on (the trail's first line names the level's settings section), a short
// match with its pages and the trail's game log lines, an edit of the settings file and the
// next level load with a shorter match and both off, a level whose own section turns
// CombatFromVehicles and the trail on, where a tank's shell starts a period, two more level
// loads, and stop. The plug-in's own console lines appear as the server console shows them.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/demo/demo_match.h"
#include "tests/sim/command_table.h"
#include "tests/sim/event_log.h"
#include "tests/sim/extension_library.h"
#include "tests/sim/framework_records.h"
#include "tests/sim/host_faults.h"
#include "tests/sim/host_image.h"
#include "tests/sim/host_world.h"
#include "tests/sim/loaded_plugin.h"
#include "tests/sim/message_box_hook.h"
#include "tests/sim/script_commands.h"
#include "tests/sim/script_host.h"
#include "tests/sim/server_files.h"
#include "tests/sim/tracking_allocator.h"
#include "tests/sim/working_directory.h"

using namespace sim;

namespace {

// Set as the framework's game log name, and used again to find the log files whose new lines the
// demo prints.
constexpr const char* Log_Prefix = "gamelog";
// The framework's section for the first levels: keys under [Quarry_Field.lvl] override [General]
// while it is set, and main sets it again after the Tank_Valley.lvl level.
constexpr const char* Section = "Quarry_Field.lvl";
// Where each level load copies Brakewater.ini, relative to the working directory; Load_Level and
// Stop print whether it exists after a load and after the unload.
constexpr const char* Temp_Copy = "data/TEMPBrakewater.ini";

// What the server holds for its plug-ins: its working directory, the extension library,
// the framework's records and the command table. New objects are announced to the
// extension library's hooks; scripts run in the script host.
struct Server {
  // Brakewater.ini, its copy and the game log files are all read and written relative to this
  // directory.
  TemporaryWorkingDirectory directory;
  ExtensionLibrary extension{FakeExtension::Complete};
  PluginInfoRecord info;
  FrameworkSettingsRecord settings;
  FrameworkDataRecord data;
  CommandTableRecord table;
  // Set in Start, so that Stop counts only the blocks allocated from the plug-in's start onward
  // that are still live.
  uint64_t start_mark = 0;

  // The game log is switched on, because with it off the trail's lines are dropped and the report
  // warns; the section name is in place before any level load reads it.
  explicit Server(const LoadedPlugin& plugin) {
    settings.Game_Log_Enabled() = 1;
    settings.Game_Log_Name().Assign(Log_Prefix);
    data.Set_Section_Name(Section);
    Install_Script_Commands(table);
    ScriptHost::Instance().Reset(plugin.Call().Create_Script);
    ScriptHost::Instance().Add_Host_Own_Script("MDB_SSGM_Block_Refill");
    // The lambda holds this, so the destructor clears the observer before the Server goes;
    // otherwise a later object creation would call into a destroyed Server.
    HostWorld::Instance().Set_Object_Observer([this](GameObjectRecord& object) { extension.Object_Created(&object); });
    Record_Message_Boxes();
  }
  // Leaves the script host and host world empty, since they are singletons that outlive this
  // Server.
  ~Server() {
    ScriptHost::Instance().Remove_All_Objects();
    HostWorld::Instance().Set_Object_Observer(nullptr);
    HostWorld::Instance().Clear();
  }
};

void Show(const char* label, HostStringAt text) {
  std::printf("  %-26s \"%s\" (%s, length %u, capacity %u)\n", label, text.Text().c_str(),
              text.Is_Inline() ? "inline" : "host buffer", text.Length(), text.Capacity());
}

// The build is installed before the load, so the plug-in's check of the server build sees it; on
// false, main returns 1 without making a Server.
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

// Check_Version comes first and then Plugin_Load; the fields shown afterwards are what these two
// calls wrote into PluginInfo.
void Hand_Over(const LoadedPlugin& plugin, Server& server) {
  std::printf("Working directory: %s (game log prefix \"%s\", framework section \"%s\")\n",
              server.directory.Path().c_str(), Log_Prefix, Section);
  plugin.Call().SSGM_Check_Version(nullptr, server.info.bytes);
  plugin.Call().SSGM_Plugin_Load(server.extension.Module(), server.settings.bytes, server.data.bytes, nullptr,
                                 server.info.bytes);
  std::printf("SSGM_Check_Version and SSGM_Plugin_Load wrote into PluginInfo:\n");
  Show("name (offset 4):", server.info.Name());
  Show("version (offset 36):", server.info.Version());
  Show("framework version (64):", server.info.Framework_Version());
  std::printf("  %-26s %u\n", "byte 92:", server.info.Flag92());
}

// The plug-in gets the address of a pointer to the table, and the bool tells whether it took the
// table.
bool Set_Script_Commands(const LoadedPlugin& plugin, Server& server) {
  void* location = &server.table;
  return plugin.Call().Set_Script_Commands(&location);
}

// The answer to 175 is printed, and then 174 is put back so that Start hands over the table its
// own line describes.
void Show_Rejected_Table(const LoadedPlugin& plugin, Server& server) {
  server.table.words[1] = 175;
  std::printf("Set_Script_Commands with version 175 -> %s\n",
              Set_Script_Commands(plugin, server) ? "accepted" : "rejected");
  server.table.words[1] = 174;
}

void Start(const LoadedPlugin& plugin, Server& server) {
  std::printf("Set_Script_Commands with size 816, version 174 (the plug-in starts):\n");
  // The mark comes before the call that starts the plug-in, so every block the start allocates
  // counts in Stop's check.
  server.start_mark = TrackingAllocator::Instance().Mark();
  const bool accepted = Set_Script_Commands(plugin, server);
  plugin.Call().Set_Request_Destroy_Func(reinterpret_cast<void*>(ScriptHost::Destroy_Request_Function()));
  std::printf("  -> %s; object-create hooks registered with the extension library: %zu; message boxes: %zu\n",
              accepted ? "accepted" : "rejected", server.extension.Object_Create_Hooks().size(),
              Message_Box_Events().size());
}

// Only the file in the working directory changes; the plug-in sees the new text at the next
// Load_Level, when Reload copies it again.
void Write_Settings(const char* text) {
  Write_File("Brakewater.ini", text);
  std::printf("Brakewater.ini now reads:\n%s", text);
}

// Game log lines written since the last call.
void Show_New_Game_Log_Lines() {
  // Offset into the game log already printed; it is static, so it persists across calls and relies
  // on the log only growing.
  static size_t shown = 0;
  const std::string log = Game_Log(Log_Prefix);
  const std::string fresh = log.substr(shown);
  shown = log.size();
  if (fresh.empty()) {
    std::printf("  game log: no new line\n");
    return;
  }
  std::printf("  game log %s gained:\n", Game_Log_Files(Log_Prefix).back().c_str());
  size_t at = 0;
  // Prints each line that ends in a newline and drops a trailing carriage return: "a\r\nb\r\n"
  // prints a and then b.
  for (size_t end = fresh.find('\n'); end != std::string::npos; at = end + 1, end = fresh.find('\n', at)) {
    std::string line = fresh.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::printf("    %s\n", line.c_str());
  }
}

// The pages sent through the server console since the event log held that many events.
void Show_Pages_Since(size_t event_index) {
  size_t pages = 0;
  for (size_t i = event_index; i < Events().size(); ++i)
    if (Events()[i].rfind("console: ppage ", 0) == 0) ++pages;
  std::printf("  pages sent: %zu\n", pages);
}

// Runs the plug-in's level-loaded hook, then shows whether the temporary copy exists and any game
// log line that the load wrote.
void Load_Level(const LoadedPlugin& plugin, const char* what) {
  std::printf("SSGM_Level_Loaded_Hook (%s):\n", what);
  plugin.Call().SSGM_Level_Loaded_Hook();
  std::printf("  %s %s\n", Temp_Copy, File_Exists(Temp_Copy) ? "present" : "absent");
  Show_New_Game_Log_Lines();
}

void Stop(const LoadedPlugin& plugin, Server& server) {
  std::printf("SSGM_Plugin_Unload:\n");
  plugin.Call().SSGM_Plugin_Unload();
  std::printf("  object-create hooks left: %zu; %s %s; blocks of the plug-in left: %zu\n",
              server.extension.Object_Create_Hooks().size(), Temp_Copy, File_Exists(Temp_Copy) ? "present" : "gone",
              TrackingAllocator::Instance().Live_Since(server.start_mark).size());
}

void Show_Faults() {
  std::printf("Faulty releases seen by the host allocator: %zu; faults seen by the host: %zu\n",
              TrackingAllocator::Instance().Faulty_Releases().size(), Faults().size());
  for (const std::string& fault : Faults()) std::printf("  fault: %s\n", fault.c_str());
}

}  // namespace

int main() {
  // Unbuffered, so the demo's lines and those printed during the plug-in's calls come out in the
  // order they happen.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  LoadedPlugin plugin;
  if (!Load_Plugin(plugin, Build::First)) return 1;
  {
    Server server(plugin);
    Hand_Over(plugin, server);
    Show_Rejected_Table(plugin, server);
    Start(plugin, server);
    Write_Settings("[General]\nTimeBeforeRefillIsAllowed=5\nCombatTrail=1\nCombatMessages=1\n");
    Load_Level(plugin, "5 differs from the start value 8, and the combat trail and the combat messages are on");
    demo::DemoMatch match;
    match.First_Level(5);
    std::printf("The combat trail's lines of this level (player ids: Ann 1041, Ben 2, Cid 3, Dee 130):\n");
    Show_New_Game_Log_Lines();
    match.End_Level();
    std::printf("What the trail wrote as the level ended (a period still running would end here):\n");
    Show_New_Game_Log_Lines();
    // [General] gives 8 and then [Quarry_Field.lvl] gives 3, so 3 applies; with no CombatTrail or
    // CombatMessages key, both read as off.
    Write_Settings("[General]\nTimeBeforeRefillIsAllowed=8\n[Quarry_Field.lvl]\nTimeBeforeRefillIsAllowed=3\n");
    // Counted before the load, so the pages counted later include those of the load and of the
    // second match.
    const size_t second_level_events = Events().size();
    Load_Level(plugin,
               "the framework's section now says 3, and without CombatTrail and CombatMessages the trail and the\n"
               "  pages are off");
    match.Second_Level(3);
    std::printf("The combat trail and the combat messages are off in this level:\n");
    Show_New_Game_Log_Lines();
    Show_Pages_Since(second_level_events);
    Write_Settings("[General]\nTimeBeforeRefillIsAllowed=8\n[Quarry_Field.lvl]\nTimeBeforeRefillIsAllowed=3\n"
                   "[Tank_Valley.lvl]\nTimeBeforeRefillIsAllowed=4\nCombatFromVehicles=1\nCombatTrail=1\n");
    // Set before the load, since Settings_Sections reads the name at each read: 4 s, with
    // CombatFromVehicles and CombatTrail on.
    server.data.Set_Section_Name("Tank_Valley.lvl");
    Load_Level(plugin,
               "the framework's section is now Tank_Valley.lvl, which says 4 and turns on CombatFromVehicles and\n"
               "  the trail for its levels alone");
    match.Vehicle_Level(4);
    std::printf("The combat trail's lines of this level:\n");
    Show_New_Game_Log_Lines();
    server.data.Set_Section_Name(Section);
    // Neither [Quarry_Field.lvl] nor [General] has CombatTrail or CombatFromVehicles, so both
    // switches read as off.
    Load_Level(plugin, "the framework's section is Quarry_Field.lvl again: 3 s, hits from vehicles and the trail off");
    // The file and the section are unchanged, so every value equals the last one and Read_Settings
    // writes no game log line.
    Load_Level(plugin, "nothing changed");
    Stop(plugin, server);
  }
  plugin.Unload();
  std::printf("Unloaded.\n");
  Show_Faults();
  std::printf("\nThe plug-in is build/brakewater.dll (here %s).\n"
              "To install it, copy brakewater.dll into the server's folder and add it to the plug-in list of the\n"
              "server's plug-in framework. Put a Brakewater.ini such as this one into the server's working\n"
              "directory (without it the period is 1 second):\n"
              "  [General]\n"
              "  TimeBeforeRefillIsAllowed=8\n"
              "\n"
              "For the rest, read INSTALL.txt of the release zip (make dist).\n",
              LoadedPlugin::Dll_Path().c_str());
  return Faults().empty() ? 0 : 1;
}
