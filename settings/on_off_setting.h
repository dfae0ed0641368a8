#pragma once

// A setting that switches something on: 1 turns it on; 0, no key, and any other value
// leave it off. Each is read from [General], and from the section the framework names,
// which overrides it (settings/settings_sections.h); unlike the combat period, a value that
// is not a finite number is not passed over: it applies, and leaves the switch off. The
// keys are CombatTrail (settings/combat_trail_setting.h), CombatMessages
// (settings/combat_messages_setting.h) and CombatFromVehicles
// (settings/combat_from_vehicles_setting.h).
inline constexpr float Setting_Off = 0.0f;
inline constexpr float Setting_On = 1.0f;
