#pragma once
#include "settings/combat_time_setting.h"
#include "settings/on_off_setting.h"

// The switch of the pages that tell a player when his combat period starts and ends, an
// on/off setting.
inline constexpr const char* Combat_Messages_Key = "CombatMessages";

// The printed line that names the key must follow it.
static_assert(SettingNamesInLines::Names(Line::Combat_Messages_Not_Zero_Or_One, Combat_Messages_Key) &&
              SettingNamesInLines::Names(Line::Combat_Messages_Not_Zero_Or_One, Settings_File_Name));
