#pragma once
#include <string_view>

#include "settings/combat_time_setting.h"

// Every text the plug-in shows to people, written once: the console lines, the page, the
// game-log line and the warning box (namespace Line), and the formats that build no line
// of their own (namespace Text: file names, the game log's framing, the echo of a line).
//
// The printing calls (Console_Print, Format_String, Runtime_Format, Write_Game_Log_Line,
// Show_Warning_Box) take their format from here by name; the printed_lines test fails on a
// call in the product code that passes anything else, and on a Line that config/INSTALL.txt
// does not list. A line that carries values is listed there with a placeholder, such as
// <seconds>, where each conversion stands. A new line: add it to Line, print it by name,
// and list it in INSTALL.txt.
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
inline constexpr char Period_Off[] =
    "brakewater.dll: TimeBeforeRefillIsAllowed in Brakewater.ini is 0 or below: the period is %f seconds, every "
    "combat period ends at its first tick, and the guard is in effect off\n";

// The page on a switch to a free character in combat: a server console command that sends
// the text after the player id to that player. The seconds that remain.
inline constexpr char Page_Seconds_Remaining[] =
    "ppage %d You switched to a free character during combat, %f seconds remain until you can refill.";

// The game-log line of a level load that read a new period.
inline constexpr char New_Settings_Loaded[] = "New settings detected and loaded from Brakewater.ini!";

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

// The settings' names are written once, in settings/combat_time_setting.h; the lines that
// name them must follow it.
namespace PrintedLinesCheck {
constexpr bool Names(const char* line, const char* name) {
  return std::string_view(line).find(name) != std::string_view::npos;
}
static_assert(Names(Line::Build_Limits, Settings_File_Name));
static_assert(Names(Line::No_Settings_File, Settings_File_Name));
static_assert(Names(Line::Settings_Copy_Failed, Settings_File_Name));
static_assert(Names(Line::No_Settings_Parse, Settings_File_Name));
static_assert(Names(Line::No_Value_In_Either_Section, Settings_File_Name) &&
              Names(Line::No_Value_In_Either_Section, Combat_Time_Key) &&
              Names(Line::No_Value_In_Either_Section, General_Section));
static_assert(Names(Line::No_Value_In_General, Settings_File_Name) && Names(Line::No_Value_In_General, Combat_Time_Key) &&
              Names(Line::No_Value_In_General, General_Section));
static_assert(Names(Line::Value_Not_Finite, Settings_File_Name) && Names(Line::Value_Not_Finite, Combat_Time_Key));
static_assert(Names(Line::Period_Off, Settings_File_Name) && Names(Line::Period_Off, Combat_Time_Key));
static_assert(Names(Line::New_Settings_Loaded, Settings_File_Name));
}  // namespace PrintedLinesCheck
