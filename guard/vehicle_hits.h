#pragma once
#include "guard/guard_settings.h"

// Whether a hit by an enemy soldier in a vehicle starts or restarts a combat period as one
// on foot does: CombatFromVehicles in force in the one GuardSettings object; off from start
// until the first level load, and while there is no such object.
inline bool Vehicle_Hits_Count() { return Guard_Settings && Guard_Settings->InForce.CombatFromVehicles; }
