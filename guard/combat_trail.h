#pragma once
#include "guard/period_listener.h"

// The combat trail: while CombatTrail is 1, one game log line for each step of a period's
// life that it is told of (guard/combat_trail_lines.h): a start, a switch, an end, and a
// soldier of a player left unguarded; none for a restart. Each level it is in force for
// opens with a line that names the level's settings section. Each line opens, writes and
// closes the day's game log file through Write_Game_Log. A level load puts the trail in
// force for its level (guard/guard_lifecycle.cpp).
extern const PeriodListener Combat_Trail;
