#pragma once
#include "tests/sim/extension_library.h"
#include "tests/sim/loaded_plugin.h"

namespace sim {

// CombatFromVehicles in a busy hour: 128 players in fights that start and end, one fight in
// three fought from a tank, with the combat messages on, played with the key off and then
// on: real time, the periods started and the pages, per player per minute of the hour.
// Starts and stops the loaded plug-in itself, in a scratch working directory.
void Report_Vehicle_Hits(const Exports& plugin, const ExtensionLibrary& extension);

}  // namespace sim
