#pragma once
#include "settings/combat_time_setting.h"
#include "settings/on_off_setting.h"

// The switch that makes a hit by an enemy soldier in a vehicle start or restart a combat
// period as a hit by one on foot does, an on/off setting.
inline constexpr const char* Combat_From_Vehicles_Key = "CombatFromVehicles";

// The printed line that names the key must follow it.
static_assert(SettingNamesInLines::Names(Line::Combat_From_Vehicles_Not_Zero_Or_One, Combat_From_Vehicles_Key) &&
              SettingNamesInLines::Names(Line::Combat_From_Vehicles_Not_Zero_Or_One, Settings_File_Name));
