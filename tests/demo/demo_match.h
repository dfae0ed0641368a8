#pragma once
#include "tests/sim/match.h"

namespace demo {

// Plays a short scripted match on the simulated server with the loaded plug-in, started
// by the match, and prints its timeline. Answers false when the plug-in refused to start.
bool Play_Match(const sim::Exports& plugin);

}  // namespace demo
