#pragma once
#include "settings/settings_file.h"

// Whether the listeners that the switches turn on are in force for the level, as the guard
// decided from the values read: a switch at 1 may still leave its listener out (the
// combat messages with a period of one tick or less).
struct ListenersInForce {
  bool CombatTrail;
  bool CombatMessages;
};

// After a level load has read the settings, prints one console line for each thing a server
// admin can have got wrong, naming the cause and the period in force:
//   - no file Brakewater.ini in the server's working directory;
//   - the temporary copy in the data folder not made (no data folder, say);
//   - no parse of the copy from the host;
//   - no value in either section that the host reads as a number;
//   - a value that is not a finite number, which is ignored;
//   - a period of 0 or below, under which every combat period ends at its first tick;
//   - a CombatTrail that reads as a number but is neither 0 nor 1, which counts as 0 (one
//     line for each section that has one, naming whether the trail is in force);
//   - the trail on while the framework's game log is switched off, so that it writes nothing;
//   - a CombatMessages that reads as a number but is neither 0 nor 1, which counts as 0 (one
//     line for each section that has one, naming whether the pages are in force);
//   - a CombatFromVehicles that reads as a number but is neither 0 nor 1, which counts as 0
//     (one line for each section that has one, naming whether hits from vehicles count).
// Prints nothing when all is well, and nothing on a server build without the settings
// parser, where the file is never read.
void Report_Settings_Problems(const SettingsFile& file, const SettingValues& read, const ListenersInForce& listening);
