#pragma once
#include "settings/combat_time_setting.h"
#include "settings/settings_file.h"

// The refill guard's one settings object: the settings file, and the combat period and the
// combat trail's switch read from it.
class GuardSettings : public virtual SettingsFile {
 public:
  static constexpr float StartCombatTime = Combat_Time_At_Start;

  GuardSettings() : CombatTime(StartCombatTime) {}

  // Seconds of a combat period: 8.0 from start until the first level load, then what
  // each level load reads from the settings file.
  float CombatTime;
  // CombatTrail as the last level load read it: true for 1, false for 0, no key or any
  // other value.
  bool CombatTrail = false;
};

// The one GuardSettings, from the host allocator: null before start, after stop, and when
// the host allocator gave nothing at start.
extern GuardSettings* Guard_Settings;
