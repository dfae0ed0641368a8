#include "guard/guard_settings.h"

#include "guard/combat_time.h"

GuardSettings* Guard_Settings = nullptr;

float Combat_Time_In_Force() { return Guard_Settings ? Guard_Settings->CombatTime : GuardSettings::StartCombatTime; }
