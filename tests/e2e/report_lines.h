/*
 * Builds the exact console text, trailing newline included, that tests compare with what the
 * plug-in prints, so any wording here must match the plug-in's character for character. Lines with
 * nothing variable are constants. Lines that carry a period, a section name or a setting's state
 * are functions that splice those strings into fixed text. Where a period has a default, a caller
 * that omits it expects "1.000000".
 */
#pragma once
#include <string>

// The console lines with which the plug-in tells a server admin what it cannot do as set
// up: at start about the server, at each level load about the settings. A period is given
// as the level load's period line prints it ("1.000000").
namespace sim {

// The period is part of the fixed text here (8.000000) and cannot be passed in, unlike the period
// in the function-built lines below.
inline constexpr const char* Build_Limits_Line =
    "brakewater.dll: this server build gives the plug-in no player teams and no settings parser: the guard can start "
    "no combat period, Brakewater.ini is not read, and the period stays 8.000000 seconds\n";
inline constexpr const char* No_Hook_Line =
    "brakewater.dll: bhs.dll has no NewAddObjectCreateHook, so no player gets the guard; install a bhs.dll that has "
    "it\n";

// Only the period varies: Missing_File_Line() ends "the period is 1.000000 seconds\n", and
// Missing_File_Line("3.000000") ends "the period is 3.000000 seconds\n".
inline std::string Missing_File_Line(const std::string& period = "1.000000") {
  return "brakewater.dll: there is no file Brakewater.ini in the server's working directory; the period is " + period +
         " seconds\n";
}
inline std::string Copy_Not_Made_Line(const std::string& period = "1.000000") {
  return "brakewater.dll: Brakewater.ini could not be copied into the server's data folder, where the server reads it "
         "(is there a data folder in the working directory?); the period is " +
         period + " seconds\n";
}
inline std::string No_Parse_Line(const std::string& period = "1.000000") {
  return "brakewater.dll: the server gave no parse of Brakewater.ini; the period is " + period + " seconds\n";
}
// framework_section is the second section named beside [General]: No_Number_Line("X", "3.000000")
// reads "...in [General] or [X] that reads as a number...".
inline std::string No_Number_Line(const std::string& framework_section, const std::string& period = "1.000000") {
  return "brakewater.dll: Brakewater.ini has no TimeBeforeRefillIsAllowed in [General] or [" + framework_section +
         "] that reads as a number (a misspelt key or section, or a value that is not a number); the period is " +
         period + " seconds\n";
}
// This is the text of No_Number_Line with [General] as the only section named.
inline std::string No_Number_In_General_Line(const std::string& period = "1.000000") {
  return "brakewater.dll: Brakewater.ini has no TimeBeforeRefillIsAllowed in [General] that reads as a number (a "
         "misspelt key or section, or a value that is not a number); the period is " +
         period + " seconds\n";
}
// This function has no default period, so every caller states the period it expects.
inline std::string Not_Finite_Line(const std::string& section, const std::string& period) {
  return "brakewater.dll: TimeBeforeRefillIsAllowed in [" + section +
         "] of Brakewater.ini is not a finite number and is ignored; the period is " + period + " seconds\n";
}
inline std::string Zero_Or_Below_Line(const std::string& period) {
  return "brakewater.dll: TimeBeforeRefillIsAllowed in Brakewater.ini is 0 or below: the period is " + period +
         " seconds, every combat period ends at its first tick, and the guard is in effect off\n";
}

// The trail string is spliced in unchanged, so the caller passes it exactly as the plug-in prints
// it.
inline std::string Trail_Value_Line(const std::string& section, const std::string& trail) {
  return "brakewater.dll: CombatTrail in [" + section + "] of Brakewater.ini is neither 0 nor 1 and counts as 0; the "
         "combat trail is " + trail + "\n";
}

inline std::string Messages_Value_Line(const std::string& section, const std::string& messages) {
  return "brakewater.dll: CombatMessages in [" + section + "] of Brakewater.ini is neither 0 nor 1 and counts as 0; "
         "the combat messages are " + messages + "\n";
}

inline std::string Vehicles_Value_Line(const std::string& section, const std::string& counted) {
  return "brakewater.dll: CombatFromVehicles in [" + section + "] of Brakewater.ini is neither 0 nor 1 and counts "
         "as 0; hits by enemy soldiers in vehicles start combat periods: " + counted + "\n";
}

// Nothing is spliced into this line; it is compared as it stands.
inline constexpr const char* Trail_Without_Game_Log_Line =
    "brakewater.dll: CombatTrail is 1 but the framework's game log is switched off (GameLogEnabled), so the combat "
    "trail writes nothing; switch the framework's game log on\n";

}  // namespace sim
