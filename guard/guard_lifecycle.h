#pragma once

// The refill guard's start, level reset and stop, run by the library's exports.

// After an accepted host command table and the extension binding: prints the load line,
// creates GuardSettings (combat period 8.0, no file read yet) and registers
// Object_Create_Hook with the extension library. Once started, it does nothing until stop.
void Plugin_Start();

// At every level load, also when the plug-in is idle (no start): reloads and reads the
// settings file into the values in force (the combat period and the switches of the combat
// trail and the combat messages), prints the period in force and what kept the file from
// being read, and ends every player's combat period (InCombat and SecondsRemaining 0; the
// recorded fractions stay), then puts in force the period listeners whose rules hold for
// the settings read (guard/listener_table.h): the combat trail, then the combat messages,
// but these only while a period lasts longer than its first tick, and tells them of the
// level's start with the framework's settings section (the trail writes its level line).
// Entries of players without a soldier go free, and the line for a player beyond the table
// may be said again in the new level (End_Periods_At_Level_Load).
void Level_Loaded();

// Prints the unload line, ends every running period (told to the listeners in force: the
// combat trail writes its end line, the combat messages page that he can refill), lets go
// of every player's state (End_Periods_At_Stop), gives GuardSettings back (which deletes the
// temporary settings copy), removes the object-create hook and gives its record back. The
// scripts on the soldiers stay the host's; the library's stop retires them
// (scripts/live_scripts.h).
void Plugin_Stop();
