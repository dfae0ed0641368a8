#pragma once
#include "guard/guard_settings.h"

// The combat period in seconds that the countdown reads at every tick: the one in force in
// the one GuardSettings object, or 8.0 (its value at start) while there is no such object.
// Inline, so that the tick reads it without a call; the object is defined in
// guard/guard_settings.cpp.
inline float Combat_Time_In_Force() {
  return Guard_Settings ? Guard_Settings->InForce.CombatTime : GuardSettings::StartCombatTime;
}
