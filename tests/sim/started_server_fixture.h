#pragma once
#include <string>
#include <vector>

#include "tests/sim/console_capture.h"
#include "tests/sim/host_fixture.h"
#include "tests/sim/ini_files.h"
#include "tests/sim/server_files.h"

// A server whose framework keeps a game log (switched on, echo off, prefix "gamelog") and
// names the settings section "Quarry_Field.lvl", for tests of the plug-in's start, level loads
// and stop. Load_Server() loads the plug-in; the test may change the records, then Start().
namespace sim {

class StartedServerTest : public HostTest {
 protected:
  static constexpr const char* Log_Prefix = "gamelog";

  bool Load_Server(Build build = Build::First, KeptImage kept = KeptImage::Fault) {
    if (!Load_Into(build, 0, kept)) return false;
    settings_.Game_Log_Enabled() = 1;
    settings_.Echo_Game_Log() = 0;
    settings_.Game_Log_Name().Assign(Log_Prefix);
    return true;
  }

  // SSGM_Level_Loaded_Hook; answers what the console showed.
  std::string Load_Level() {
    ConsoleCapture console;
    Call().SSGM_Level_Loaded_Hook();
    return console.Finish();
  }

  // SSGM_Plugin_Unload; answers what the console showed.
  std::string Stop() {
    ConsoleCapture console;
    Call().SSGM_Plugin_Unload();
    return console.Finish();
  }

  // Blocks of the host allocator still live that were allocated from Set_Script_Commands on.
  std::vector<Block> Blocks_Since_Start() const { return Allocator().Live_Since(started_mark_); }

  std::string Game_Log() const { return sim::Game_Log(Log_Prefix); }
  static IniFiles& Ini() { return IniFiles::Instance(); }
};

inline std::string Time_Line(const std::string& value) {
  return "Time before players are allowed to refill after recieving inf damage: " + value + "\n";
}
inline constexpr const char* Load_Line = "Loaded vantor's anti brakewater plugin\n";
inline constexpr const char* Unload_Line = "Un-loaded vantor's anti brakewater plugin\n";

}  // namespace sim
