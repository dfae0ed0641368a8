#pragma once
#include "settings/combat_time_setting.h"
#include "settings/on_off_setting.h"

// The combat trail's switch in the settings file, an on/off setting.
inline constexpr const char* Combat_Trail_Key = "CombatTrail";

// The printed lines that name the key must follow it.
static_assert(SettingNamesInLines::Names(Line::Combat_Trail_Not_Zero_Or_One, Combat_Trail_Key));
static_assert(SettingNamesInLines::Names(Line::Combat_Trail_Without_Game_Log, Combat_Trail_Key));
