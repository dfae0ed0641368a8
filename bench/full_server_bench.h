#pragma once
#include <windows.h>

#include <string>

#include "tests/sim/extension_library.h"
#include "tests/sim/loaded_plugin.h"

namespace sim {

// Plays a server whose players are all in combat, hit by enemies on foot often enough that
// no combat period runs out: one simulated hour with 128 players, and shorter stretches
// with 1, 16 and 128 players for the growth of the cost per tick. Reports ticks per second
// of real time, the plug-in's share of that time, and host allocations per restart of a
// combat period and over the whole hour. Then the hour again with the combat trail on, and
// once more with the combat messages on; then Report_Combat_Trail and
// Report_Combat_Messages. Starts and stops the loaded plug-in itself; the framework's game
// log must be switched on, with the working directory a scratch one.
void Report_Full_Server(const Exports& plugin, const ExtensionLibrary& extension, HMODULE module,
                        const std::string& game_log_prefix);

}  // namespace sim
