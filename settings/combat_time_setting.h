#pragma once

// The plug-in's one setting, named once: the file and sections it is read from, its key,
// and the periods that apply when it is not read.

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
