#pragma once
#include "tests/sim/extension_library.h"
#include "tests/sim/loaded_plugin.h"

namespace sim {

// The combat messages alone: the cost of one page and its host allocations, and a busy hour
// of 128 players in fights that start and end, with the pages off and then on: real time,
// the pages of each kind, and the pages per player per minute of fighting. Starts and stops
// the loaded plug-in itself, in a scratch working directory.
void Report_Combat_Messages(const Exports& plugin, const ExtensionLibrary& extension);

}  // namespace sim
