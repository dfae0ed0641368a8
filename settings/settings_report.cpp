#include "settings/settings_report.h"

#include <windows.h>

#include <cmath>

#include "host/framework_records.h"
#include "platform/console.h"
#include "platform/printed_lines.h"
#include "settings/combat_time_setting.h"

namespace {

enum class KeyState { Absent, NotFinite, Usable };

// The host's parser cannot list keys, and answers the default both for a key it does not
// find and for a text that does not start with a number. Asked twice with different
// defaults, it answers both defaults only when it has no number: a value equal to one
// default differs from the other.
KeyState Key_State(HostIniObject* ini, const char* section) {
  constexpr float First_Default = 0.0f;
  constexpr float Second_Default = 1.0f;
  // Host_Ini_Float answers the stored 32-bit value, so the comparisons are exact.
  const float first = Host_Ini_Float(ini, section, Combat_Time_Key, First_Default);
  const float second = Host_Ini_Float(ini, section, Combat_Time_Key, Second_Default);
  if (first == First_Default && second == Second_Default) return KeyState::Absent;
  return std::isfinite(first) ? KeyState::Usable : KeyState::NotFinite;
}

bool Is_Settings_File_Present() {
  const DWORD attributes = GetFileAttributesA(Settings_File_Name);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void Report_Not_Finite(const char* section, double period) { Console_Print(Line::Value_Not_Finite, section, period); }

// The value in each section: a usable one, one that is not finite, or none.
void Report_Values(HostIniObject* ini, double period) {
  const char* framework_section = Framework_Data ? Framework_Data->SectionName : nullptr;
  const KeyState general = Key_State(ini, General_Section);
  const KeyState framework = framework_section ? Key_State(ini, framework_section) : KeyState::Absent;
  if (general == KeyState::Absent && framework == KeyState::Absent) {
    if (framework_section)
      Console_Print(Line::No_Value_In_Either_Section, framework_section, period);
    else
      Console_Print(Line::No_Value_In_General, period);
    return;
  }
  if (general == KeyState::NotFinite) Report_Not_Finite(General_Section, period);
  if (framework == KeyState::NotFinite) Report_Not_Finite(framework_section, period);
}

}  // namespace

void Report_Settings_Problems(const SettingsFile& file, float period_in_force) {
  if (!Host_Has_Ini_Parser()) return;
  const double period = period_in_force;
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
  if (period_in_force <= 0.0f) Console_Print(Line::Period_Off, period);
}
