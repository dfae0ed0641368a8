#pragma once

// Every text the plug-in shows to people, written once: the console lines, the pages, the
// game-log lines (the new settings line and the combat trail's) and the warning box
// (namespace Line), and the formats that build no line of their own (namespace Text: file
// names, the game log's framing, the echo of a line).
//
// The printing calls (Console_Print, Format_String, Runtime_Format, Write_Game_Log_Line,
// Show_Warning_Box) take their format from here by name, in the file that prints the line
// (docs/map.md lists them), and config/INSTALL.txt lists every Line; the printed_lines test
// checks both. A new line: docs/tests.md, "Every printed line is in the guide".
namespace Line {

// At start, once the plug-in is active.
inline constexpr char Loaded[] = "Loaded vantor's anti brakewater plugin\n";
// At each level load: the period in force for the level, in seconds.
inline constexpr char Period_In_Force[] =
    "Time before players are allowed to refill after recieving inf damage: %f\n";
// At stop.
inline constexpr char Unloaded[] = "Un-loaded vantor's anti brakewater plugin\n";
// At load, on a server build without the host allocator.
inline constexpr char Build_Not_Supported[] =
    "brakewater.dll: this server build is not supported; the plug-in is not loaded\n";
// At start, on a build without player teams or the settings parser: the start period.
inline constexpr char Build_Limits[] =
    "brakewater.dll: this server build gives the plug-in no player teams and no settings parser: the guard can "
    "start no combat period, Brakewater.ini is not read, and the period stays %f seconds\n";
// At start, when the extension library lacks the object-create hook.
inline constexpr char No_Object_Create_Hook[] =
    "brakewater.dll: bhs.dll has no NewAddObjectCreateHook, so no player gets the guard; install a bhs.dll that "
    "has it\n";
// Once a level: the players guarded at once, and the player who is not.
inline constexpr char Player_Unguarded[] =
    "brakewater.dll: more than %d players at once: player %d is not guarded until another leaves (said once a "
    "level)\n";

// At a level load, after Period_In_Force, for what kept the settings from being read; each
// ends with the period in force.
inline constexpr char No_Settings_File[] =
    "brakewater.dll: there is no file Brakewater.ini in the server's working directory; the period is %f seconds\n";
inline constexpr char Settings_Copy_Failed[] =
    "brakewater.dll: Brakewater.ini could not be copied into the server's data folder, where the server reads it "
    "(is there a data folder in the working directory?); the period is %f seconds\n";
inline constexpr char No_Settings_Parse[] =
    "brakewater.dll: the server gave no parse of Brakewater.ini; the period is %f seconds\n";
// The framework's current settings section, and the period.
inline constexpr char No_Value_In_Either_Section[] =
    "brakewater.dll: Brakewater.ini has no TimeBeforeRefillIsAllowed in [General] or [%s] that reads as a number "
    "(a misspelt key or section, or a value that is not a number); the period is %f seconds\n";
// When the framework names no section.
inline constexpr char No_Value_In_General[] =
    "brakewater.dll: Brakewater.ini has no TimeBeforeRefillIsAllowed in [General] that reads as a number (a "
    "misspelt key or section, or a value that is not a number); the period is %f seconds\n";
// The section that holds the value, and the period.
inline constexpr char Value_Not_Finite[] =
    "brakewater.dll: TimeBeforeRefillIsAllowed in [%s] of Brakewater.ini is not a finite number and is ignored; "
    "the period is %f seconds\n";
// After those and Period_Off, for each section whose CombatTrail is a number but neither 0
// nor 1: the section, and whether the trail is on all the same ("on" or "off").
inline constexpr char Combat_Trail_Not_Zero_Or_One[] =
    "brakewater.dll: CombatTrail in [%s] of Brakewater.ini is neither 0 nor 1 and counts as 0; the combat trail is "
    "%s\n";
// Then, when the trail is on but the framework's game log is switched off: the trail writes
// through the game log, which then writes nothing.
inline constexpr char Combat_Trail_Without_Game_Log[] =
    "brakewater.dll: CombatTrail is 1 but the framework's game log is switched off (GameLogEnabled), so the combat "
    "trail writes nothing; switch the framework's game log on\n";
// Printed before the CombatTrail lines above, when the period read is 0 or below: the
// period.
inline constexpr char Period_Off[] =
    "brakewater.dll: TimeBeforeRefillIsAllowed in Brakewater.ini is 0 or below: the period is %f seconds, every "
    "combat period ends at its first tick, and the guard is in effect off\n";
// Then, for each section whose CombatMessages is a number but neither 0 nor 1: the section,
// and whether the pages are on all the same ("on" or "off").
inline constexpr char Combat_Messages_Not_Zero_Or_One[] =
    "brakewater.dll: CombatMessages in [%s] of Brakewater.ini is neither 0 nor 1 and counts as 0; the combat "
    "messages are %s\n";

// Last, for each section whose CombatFromVehicles is a number but neither 0 nor 1: the
// section, and whether hits by enemy soldiers in vehicles count all the same ("on" or "off").
inline constexpr char Combat_From_Vehicles_Not_Zero_Or_One[] =
    "brakewater.dll: CombatFromVehicles in [%s] of Brakewater.ini is neither 0 nor 1 and counts as 0; hits by "
    "enemy soldiers in vehicles start combat periods: %s\n";

// The page on a switch to a free character in combat: a server console command that sends
// the text after the player id to that player. The seconds that remain.
inline constexpr char Page_Seconds_Remaining[] =
    "ppage %d You switched to a free character during combat, %f seconds remain until you can refill.";

// While CombatMessages is 1, the pages of a combat period's start and of its end (when it
// ran out, or ended as no countdown could be made: the player can refill again). The
// start's tells the period, in seconds.
inline constexpr char Page_In_Combat[] =
    "ppage %d You are in combat: health and armor will not refill until %.2f seconds after the last enemy hit.";
inline constexpr char Page_Out_Of_Combat[] = "ppage %d You are out of combat: health and armor can refill again.";

// The game-log line of a level load that read a period, a CombatTrail, a CombatMessages or
// a CombatFromVehicles other than the one in force before.
inline constexpr char New_Settings_Loaded[] = "New settings detected and loaded from Brakewater.ini!";

// The combat trail's game-log lines, under their own header, while CombatTrail is 1; the
// header and the words their fields take are in guard/combat_trail_lines.h. Each begins
// with the player's id and the event; its other fields follow in a fixed order as name=value
// without spaces.
// A period starts from out of combat: the damager's player id (or team0 for an object that
// no player controls, none for a countdown the server attached without a hit the guard saw),
// and the start fractions of health and armor.
inline constexpr char Trail_Start_By_Player[] = "player=%d start damager=%d health=%f armor=%f";
inline constexpr char Trail_Start_By_Object[] = "player=%d start damager=team0 health=%f armor=%f";
inline constexpr char Trail_Start_Without_Hit[] = "player=%d start damager=none health=%f armor=%f";
// A new soldier of the player during a period: the host's order and the gap in seconds; for
// a free character the seconds paged and the fractions set.
inline constexpr char Trail_Switch_Free[] = "player=%d switch free order=%s gap=%.2f page=%f health=%f armor=%f";
inline constexpr char Trail_Switch_Costly[] = "player=%d switch costly order=%s gap=%.2f";
// A period ends: the reason, and the restarts since it started.
inline constexpr char Trail_End[] = "player=%d end reason=%s restarts=%d";
// A soldier of a player beyond the table: the players guarded at once.
inline constexpr char Trail_Unguarded[] = "player=%d unguarded guarded=%d";
// At each level load that puts the trail in force, the level's first trail line: the
// framework's settings section that applies to the level, in brackets as Brakewater.ini
// writes it and exactly as the framework gives it (also empty), or none when the framework
// names no section and only [General] is read.
inline constexpr char Trail_Level_Section[] = "level section=[%s]";
inline constexpr char Trail_Level_Without_Section[] = "level section=none";

// The warning box for each name the extension library lacks; the caption is the name.
inline constexpr char Missing_Extension_Function[] = "Error getting function address from bhs.dll";

}  // namespace Line

namespace Text {

// The temporary copy of a settings file, and the paths of the copy's source and destination
// (the host reads settings from its data folder).
inline constexpr char Temp_Name[] = "TEMP%s";
inline constexpr char Copy_Source[] = "./%s";
inline constexpr char Copy_Destination[] = "./data/%s";
// The game log: its file name (prefix, date), the date (month, day, year without leading
// zeros), a line with its time and header, and the echo of its message on the console.
inline constexpr char Game_Log_File[] = "%s_%s.txt";
inline constexpr char Game_Log_Date[] = "%d-%d-%04d";
inline constexpr char Game_Log_Line[] = "[%02d:%02d:%02d] %s %s";
inline constexpr char Game_Log_Echo[] = "%s\n";

}  // namespace Text
