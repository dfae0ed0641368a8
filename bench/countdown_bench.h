#pragma once
#include "tests/sim/command_table.h"
#include "tests/sim/loaded_plugin.h"

namespace sim {

// Measures the countdown tick of the started plug-in against a reference tick that makes
// the same host calls, and counts host allocations per tick and per restart of a period.
// Puts the object commands and a counting Start_Timer into the plug-in's command table.
void Report_Countdown_Tick(const Exports& plugin, CommandTableRecord& table);

}  // namespace sim
