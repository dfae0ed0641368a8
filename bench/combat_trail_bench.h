#pragma once
#include <string>

#include "tests/sim/extension_library.h"
#include "tests/sim/loaded_plugin.h"

namespace sim {

// The combat trail's lines in the game log so far, whose file names begin with the prefix.
size_t Trail_Lines(const std::string& game_log_prefix);

// The combat trail alone: the cost of one of its lines, and the lines and bytes it adds to
// the game log in a busy hour, one of 128 players in fights that start and end. Starts and
// stops the loaded plug-in itself; the framework's game log must be switched on, with the
// working directory a scratch one.
void Report_Combat_Trail(const Exports& plugin, const ExtensionLibrary& extension, const std::string& game_log_prefix);

}  // namespace sim
