// Benchmark of the plug-in in the simulated server. Times are reported as ratios against
// a reference measured in the same run, since the machines are shared and noisy.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "bench/bench_timing.h"
#include "bench/combat_messages_bench.h"
#include "bench/combat_trail_bench.h"
#include "bench/countdown_bench.h"
#include "bench/full_server_bench.h"
#include "bench/vehicle_hits_bench.h"
#include "tests/sim/command_table.h"
#include "tests/sim/console_capture.h"
#include "tests/sim/extension_library.h"
#include "tests/sim/fake_extension/exports.h"
#include "tests/sim/framework_records.h"
#include "tests/sim/host_image.h"
#include "tests/sim/loaded_plugin.h"
#include "tests/sim/message_box_hook.h"
#include "tests/sim/tracking_allocator.h"
#include "tests/sim/working_directory.h"

using namespace sim;

// With the argument "tick", it stops after the countdown tick's figures, leaving out the
// full server, which takes minutes under an x86 emulator; with "trail", it gives the combat
// trail's figures alone, with "messages" the combat messages' figures alone, and with
// "vehicles" the busy hour with CombatFromVehicles off and on alone.
static int Run_Bench(int argc, char** argv) {
  const bool tick_only = argc > 1 && std::strcmp(argv[1], "tick") == 0;
  const bool trail_only = argc > 1 && std::strcmp(argv[1], "trail") == 0;
  const bool messages_only = argc > 1 && std::strcmp(argv[1], "messages") == 0;
  const bool vehicles_only = argc > 1 && std::strcmp(argv[1], "vehicles") == 0;
  Install_Build(Build::First);
  Record_Message_Boxes();
  // The settings file and the game log of the runs with the combat trail go here.
  TemporaryWorkingDirectory directory;
  constexpr const char* Game_Log_Prefix = "gamelog";
  LoadedPlugin plugin;
  if (!plugin.Load()) {
    std::printf("the plug-in refused to load\n");
    return 1;
  }
  ExtensionLibrary extension(FakeExtension::Complete);
  PluginInfoRecord info;
  FrameworkSettingsRecord settings;
  FrameworkDataRecord data;
  settings.Game_Log_Enabled() = 1;
  settings.Game_Log_Name().Assign(Game_Log_Prefix);
  data.Set_Section_Name("Bench.lvl");
  plugin.Call().SSGM_Plugin_Load(extension.Module(), settings.bytes, data.bytes, nullptr, info.bytes);
  if (trail_only) {
    Report_Combat_Trail(plugin.Call(), extension, Game_Log_Prefix);
    return 0;
  }
  if (messages_only) {
    Report_Combat_Messages(plugin.Call(), extension);
    return 0;
  }
  if (vehicles_only) {
    Report_Vehicle_Hits(plugin.Call(), extension);
    return 0;
  }

  CommandTableRecord table;
  void* location = &table;
  const uint64_t mark = TrackingAllocator::Instance().Mark();
  ConsoleCapture first_start;
  plugin.Call().Set_Script_Commands(&location);
  const uint64_t allocations = TrackingAllocator::Instance().Allocations_Since(mark);
  plugin.Call().SSGM_Plugin_Unload();
  first_start.Finish();

  // The reference does the same 115 look-ups in the same library and nothing else. Each
  // start is followed, untimed, by the stop, as the plug-in runs one start at a time; the
  // console lines of both go to a file.
  volatile uintptr_t sink = 0;
  const double reference = Median_Seconds(
      [&] {
        for (const ExtensionExport& e : ExtensionExports) sink = sink + uintptr_t(GetProcAddress(extension.Module(), e.name));
      },
      [] {}, 200);
  ConsoleCapture console;
  const double accepted = Median_Seconds([&] { plugin.Call().Set_Script_Commands(&location); },
                                         [&] { plugin.Call().SSGM_Plugin_Unload(); }, 200);
  console.Finish();

  std::printf("Set_Script_Commands (115 look-ups and the start): %.1f us, %.2f x the bare look-ups (%.1f us)\n",
              accepted * 1e6, accepted / reference, reference * 1e6);
  std::printf("host allocations per accepted Set_Script_Commands: %llu\n", (unsigned long long)allocations);
  // The countdown tick, on a started plug-in.
  ConsoleCapture start_again;
  plugin.Call().Set_Script_Commands(&location);
  start_again.Finish();
  Report_Countdown_Tick(plugin.Call(), table);
  ConsoleCapture stop;
  plugin.Call().SSGM_Plugin_Unload();
  stop.Finish();
  if (tick_only) return 0;
  Report_Full_Server(plugin.Call(), extension, plugin.Module(), Game_Log_Prefix);
  return 0;
}

// A run that ends without this line was cut short: under Wine, a program whose server is
// stopped exits with status 0 all the same, so bench/run.sh looks for it. It goes to stderr,
// which the C runtime does not buffer, so that run.sh reads it through a pipe and leaves
// stdout to go straight out.
int main(int argc, char** argv) {
  const int status = Run_Bench(argc, argv);
  if (status == 0) {
    std::fflush(stdout);
    std::fputs("bench: finished\n", stderr);
  }
  return status;
}
