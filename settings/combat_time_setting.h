#pragma once
#include <string_view>

#include "platform/printed_lines.h"

// The settings file and its sections, named once, and the first of its keys, the combat
// period: its name and the periods that apply when it is not read. The other keys are
// switches (settings/on_off_setting.h lists them); which section wins is decided in
// settings/settings_sections.h.

// The settings file, in the server's working directory.
inline constexpr const char* Settings_File_Name = "Brakewater.ini";
// Read first; a value in the section the framework names overrides it.
inline constexpr const char* General_Section = "General";
inline constexpr const char* Combat_Time_Key = "TimeBeforeRefillIsAllowed";
// Seconds of a combat period from the first level load on when neither section sets a
// usable value.
inline constexpr float Combat_Time_Default = 1.0f;
// Seconds of a combat period from start until the first level load, and for good on a
// server build without the settings parser.
inline constexpr float Combat_Time_At_Start = 8.0f;

// The printed lines (platform/printed_lines.h) that name these names must follow them.
namespace SettingNamesInLines {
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
static_assert(Names(Line::Combat_Trail_Not_Zero_Or_One, Settings_File_Name));
}  // namespace SettingNamesInLines
