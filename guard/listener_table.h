#pragma once
#include "settings/settings_file.h"
#include "settings/settings_report.h"

// The listeners of a period's life, one row each, with the rule that puts it in force for a
// level from the settings the level load read, in the order they are told. Level_Loaded
// asks it both what the settings report says and which listeners to put in force, so the
// two never disagree.

// Which listeners the rows put in force for these settings.
ListenersInForce Listeners_For(const SettingValues& settings);

// No listener in force, then each whose rule holds for these settings, in the rows' order.
void Put_Listeners_In_Force(const SettingValues& settings);
