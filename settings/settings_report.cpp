#include "settings/settings_report.h"

#include <windows.h>

#include <cmath>
#include <initializer_list>

#include "host/framework_records.h"
#include "platform/console.h"
#include "platform/printed_lines.h"
#include "settings/combat_from_vehicles_setting.h"
#include "settings/combat_messages_setting.h"
#include "settings/combat_time_setting.h"
#include "settings/combat_trail_setting.h"
#include "settings/settings_sections.h"

namespace {

enum class KeyState { Absent, NotFinite, Usable };

// The host's parser cannot list keys, and answers the default both for a key it does not
// find and for a text that does not start with a number. Asked twice with different
// defaults, it answers both defaults only when it has no number: a value equal to one
// default differs from the other. The value the key holds goes to value when it is not
// absent.
KeyState Key_State(HostIniObject* ini, const char* section, const char* key, float first_default,
                   float second_default, float& value) {
  // Host_Ini_Float answers the stored 32-bit value, so the comparisons are exact.
  const float first = Host_Ini_Float(ini, section, key, first_default);
  const float second = Host_Ini_Float(ini, section, key, second_default);
  if (first == first_default && second == second_default) return KeyState::Absent;
  value = first;
  return std::isfinite(first) ? KeyState::Usable : KeyState::NotFinite;
}

KeyState Key_State(HostIniObject* ini, const char* section) {
  float value = 0.0f;
  return Key_State(ini, section, Combat_Time_Key, 0.0f, 1.0f, value);
}

bool Is_Settings_File_Present() {
  const DWORD attributes = GetFileAttributesA(Settings_File_Name);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void Report_Not_Finite(const char* section, double period) { Console_Print(Line::Value_Not_Finite, section, period); }

// The value in each section: a usable one, one that is not finite, or none.
void Report_Values(HostIniObject* ini, double period) {
  const SettingsSections sections = Settings_Sections();
  const KeyState general = Key_State(ini, sections.General);
  const KeyState framework = sections.Framework ? Key_State(ini, sections.Framework) : KeyState::Absent;
  if (general == KeyState::Absent && framework == KeyState::Absent) {
    if (sections.Framework)
      Console_Print(Line::No_Value_In_Either_Section, sections.Framework, period);
    else
      Console_Print(Line::No_Value_In_General, period);
    return;
  }
  if (general == KeyState::NotFinite) Report_Not_Finite(sections.General, period);
  if (framework == KeyState::NotFinite) Report_Not_Finite(sections.Framework, period);
}

// Calls said(section) for each section whose on/off setting the parser reads as a number
// other than 0 and 1. A text that is no number at all the parser answers as no key: it
// cannot be told apart.
template <class Said>
void For_Each_Value_Not_Zero_Or_One(HostIniObject* ini, const char* key, Said said) {
  const SettingsSections sections = Settings_Sections();
  for (const char* section : {sections.General, sections.Framework}) {
    if (!section) continue;
    // Defaults that are neither of the key's values and that come back as themselves from a
    // parser leaving excess precision in ST0: 2 + 2^-40 is stored as 2, 0 + 2^-40 is not 0.
    float value = Setting_Off;
    if (Key_State(ini, section, key, 2.0f, 3.0f, value) == KeyState::Absent) continue;
    if (value == Setting_Off || value == Setting_On) continue;
    said(section);
  }
}

const char* On_Or_Off(bool on) { return on ? "on" : "off"; }

void Report_Trail(HostIniObject* ini, bool trail_in_force) {
  For_Each_Value_Not_Zero_Or_One(ini, Combat_Trail_Key, [&](const char* section) {
    Console_Print(Line::Combat_Trail_Not_Zero_Or_One, section, On_Or_Off(trail_in_force));
  });
  // The trail writes through the framework's game log, which writes nothing while its switch
  // is off; the switch is the framework's, read here as the game log reads it at each line.
  if (trail_in_force && Framework_Settings && !Framework_Settings->GameLogEnabled)
    Console_Print(Line::Combat_Trail_Without_Game_Log);
}

void Report_Messages(HostIniObject* ini, bool messages_in_force) {
  For_Each_Value_Not_Zero_Or_One(ini, Combat_Messages_Key, [&](const char* section) {
    Console_Print(Line::Combat_Messages_Not_Zero_Or_One, section, On_Or_Off(messages_in_force));
  });
}

void Report_From_Vehicles(HostIniObject* ini, bool from_vehicles_in_force) {
  For_Each_Value_Not_Zero_Or_One(ini, Combat_From_Vehicles_Key, [&](const char* section) {
    Console_Print(Line::Combat_From_Vehicles_Not_Zero_Or_One, section, On_Or_Off(from_vehicles_in_force));
  });
}

}  // namespace

void Report_Settings_Problems(const SettingsFile& file, const SettingValues& read, const ListenersInForce& listening) {
  if (!Host_Has_Ini_Parser()) return;
  const double period = read.CombatTime;
  if (!file.CopyMade) {
    if (!Is_Settings_File_Present())
      Console_Print(Line::No_Settings_File, period);
    else
      Console_Print(Line::Settings_Copy_Failed, period);
    return;
  }
  if (!file.Ini.Get()) {
    Console_Print(Line::No_Settings_Parse, period);
    return;
  }
  Report_Values(file.Ini.Get(), period);
  if (read.CombatTime <= 0.0f) Console_Print(Line::Period_Off, period);
  Report_Trail(file.Ini.Get(), listening.CombatTrail);
  Report_Messages(file.Ini.Get(), listening.CombatMessages);
  Report_From_Vehicles(file.Ini.Get(), read.CombatFromVehicles);
}
