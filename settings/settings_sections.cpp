/*
 * Folds a key over [General] and then the framework's section, each answer becoming the next ask's
 * default: General 5 and no framework key give 5.
 */
#include "settings/settings_sections.h"

#include <cmath>
#include <initializer_list>

float Setting_Value(HostIniObject* ini, const char* key, float absent, bool finite_only) {
  const SettingsSections sections = Settings_Sections();
  float value = absent;
  for (const char* section : {sections.General, sections.Framework}) {
    if (!section) continue;
    const float read = Host_Ini_Float(ini, section, key, value);
    if (!finite_only || std::isfinite(read)) value = read;
  }
  return value;
}
