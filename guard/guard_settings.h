#pragma once
#include "settings/combat_time_setting.h"
#include "settings/settings_file.h"

// The refill guard's one settings object: the settings file, and the values read from it
// that are in force.
class GuardSettings : public virtual SettingsFile {
 public:
  static constexpr float StartCombatTime = Combat_Time_At_Start;

  GuardSettings() : InForce{StartCombatTime, false, false, false} {}

  // From start until the first level load: a period of 8.0 seconds, the combat trail, the
  // combat messages and the hits from vehicles off; then what each level load reads from the
  // settings file. Each switch is on for 1 and off for 0, no key or any other value.
  SettingValues InForce;
};

// The one GuardSettings, from the host allocator: null before start, after stop, and when
// the host allocator gave nothing at start.
extern GuardSettings* Guard_Settings;
