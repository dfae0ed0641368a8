#pragma once
#include "host/framework_records.h"
#include "settings/combat_time_setting.h"
#include "settings/host_ini.h"

// Which section of the settings file a key is read from, decided here for every key, for
// the reading (SettingsFile::Read_Settings) and the console report alike: [General], then
// the section the framework names for the level, if it names one, whose value overrides
// [General]'s.
struct SettingsSections {
  const char* General;    // "General", read first
  const char* Framework;  // the framework's section, read last and overriding, or null
};

inline SettingsSections Settings_Sections() {
  return {General_Section, Framework_Data ? Framework_Data->SectionName : nullptr};
}

// The key's value that applies: absent when neither section gives one, else [General]'s,
// unless the framework's section gives one of its own. Each section is asked once, in that
// order, with the value so far as the host's default. finite_only: an answer that is not a
// finite number leaves the value so far.
float Setting_Value(HostIniObject* ini, const char* key, float absent, bool finite_only);
