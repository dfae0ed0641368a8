#pragma once

// The combat period in seconds that the countdown reads at every tick: CombatTime of the
// one GuardSettings object, or 8.0 (its value at start) while there is no such object.
// Defined in guard/guard_settings.cpp, beside that object.
float Combat_Time_In_Force();
