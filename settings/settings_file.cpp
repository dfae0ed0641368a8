#include "settings/settings_file.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "engine/host_allocator.h"
#include "gamelog/formatted_text.h"
#include "gamelog/game_log.h"
#include "platform/printed_lines.h"
#include "platform/runtime_format.h"
#include "settings/combat_from_vehicles_setting.h"
#include "settings/combat_messages_setting.h"
#include "settings/combat_time_setting.h"
#include "settings/combat_trail_setting.h"
#include "settings/settings_sections.h"

namespace {

constexpr uint32_t Temp_Prefix_Length = 4;  // "TEMP"

char* Copy_Of(const char* text) {
  const auto size = static_cast<uint32_t>(std::strlen(text)) + 1;
  auto* copy = static_cast<char*>(Host_Allocate_Array(size));
  if (copy) std::memcpy(copy, text, size);
  return copy;
}

char* Temp_Name_For(const char* file_name) {
  if (!file_name) return nullptr;
  const auto size = static_cast<uint32_t>(std::strlen(file_name)) + Temp_Prefix_Length + 1;
  auto* name = static_cast<char*>(Host_Allocate_Array(size));
  if (name) Runtime_Format(name, size, Text::Temp_Name, file_name);
  return name;
}

// An on/off setting: on only when the value that applies is 1, also against one that is
// not finite.
bool Is_On(HostIniObject* ini, const char* key) { return Setting_Value(ini, key, Setting_Off, false) == Setting_On; }

}  // namespace

SettingsFile::SettingsFile()
    : FileName(Copy_Of(Settings_File_Name)), TempName(Temp_Name_For(FileName)), Reported(false), CopyMade(false) {}

SettingsFile::~SettingsFile() {
  Ini.Reset();
  if (TempName) {
    // Built on the stack, so that the copy goes even when the host allocator has nothing left.
    char copy[MAX_PATH];
    if (Runtime_Format(copy, sizeof copy, Text::Copy_Destination, TempName)) std::remove(copy);
  }
  if (FileName) Host_Release_Array(FileName);
  if (TempName) Host_Release_Array(TempName);
}

void SettingsFile::Reload() {
  if (!Host_Has_Ini_Parser() || !FileName || !TempName) return;
  {
    const FormattedText destination = Format_String(Text::Copy_Destination, TempName);
    const FormattedText source = Format_String(Text::Copy_Source, FileName);
    // A failed copy does not stop the load: without the settings file the host parses
    // nothing and every read gives its default; CopyMade tells the level load's report.
    // Without memory for the paths the previous copy, and what was said of it, stands.
    if (destination.Is_Valid() && source.Is_Valid()) {
      std::remove(destination.Text());
      CopyMade = CopyFileA(source.Text(), destination.Text(), FALSE) != FALSE;
    }
  }
  Ini.Reset();
  Ini.Reset(Load_Host_Ini(TempName));
}

void SettingsFile::Read_Settings(SettingValues& values) {
  if (!Host_Has_Ini_Parser()) return;
  const SettingValues old = values;
  // A period that is not finite ("nan", "inf", or beyond the float range) is taken as absent:
  // a countdown compared with it would never end, and the player would stay in combat.
  values.CombatTime = Setting_Value(Ini.Get(), Combat_Time_Key, Combat_Time_Default, true);
  values.CombatTrail = Is_On(Ini.Get(), Combat_Trail_Key);
  values.CombatMessages = Is_On(Ini.Get(), Combat_Messages_Key);
  values.CombatFromVehicles = Is_On(Ini.Get(), Combat_From_Vehicles_Key);

  const bool changed = values.CombatTime != old.CombatTime || values.CombatTrail != old.CombatTrail ||
                       values.CombatMessages != old.CombatMessages || values.CombatFromVehicles != old.CombatFromVehicles;
  if (!changed || Reported) return;
  Reported = true;
  if (!FileName) return;  // no name, no file read: nothing was loaded
  Write_Game_Log_Line(GameLogGeneralHeader, Line::New_Settings_Loaded);
}
