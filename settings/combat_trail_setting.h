#pragma once
#include "settings/combat_time_setting.h"

// The combat trail's switch in the settings file, read like the combat period: from
// [General], and from the section the framework names, which overrides it.
inline constexpr const char* Combat_Trail_Key = "CombatTrail";
// The only values the key takes; no key, and any other value, count as off.
inline constexpr float Combat_Trail_Off = 0.0f;
inline constexpr float Combat_Trail_On_Value = 1.0f;

// The printed lines that name the key must follow it.
static_assert(SettingNamesInLines::Names(Line::Combat_Trail_Not_Zero_Or_One, Combat_Trail_Key));
static_assert(SettingNamesInLines::Names(Line::Combat_Trail_Without_Game_Log, Combat_Trail_Key));
