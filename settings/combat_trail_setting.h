#pragma once

// The combat trail's switch in the settings file, read like the combat period: from
// [General], and from the section the framework names, which overrides it.
inline constexpr const char* Combat_Trail_Key = "CombatTrail";
// The only values the key takes; no key, and any other value, count as off.
inline constexpr float Combat_Trail_Off = 0.0f;
inline constexpr float Combat_Trail_On_Value = 1.0f;
