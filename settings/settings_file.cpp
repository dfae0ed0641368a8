#include "settings/settings_file.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/host_allocator.h"
#include "gamelog/formatted_text.h"
#include "gamelog/game_log.h"
#include "host/framework_records.h"
#include "platform/printed_lines.h"
#include "platform/runtime_format.h"
#include "settings/combat_time_setting.h"
#include "settings/combat_trail_setting.h"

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

// A value that is not finite ("nan", "inf", or beyond the float range) is taken as absent:
// a countdown compared with it would never end, and the player would stay in combat.
float Finite_Or(float value, float absent) { return std::isfinite(value) ? value : absent; }

// The value of CombatTrail that applies: the framework's section over [General]. Any value
// but 1 is off, also one that is not finite.
bool Read_Combat_Trail(HostIniObject* ini) {
  const float general = Host_Ini_Float(ini, General_Section, Combat_Trail_Key, Combat_Trail_Off);
  const float value =
      Framework_Data ? Host_Ini_Float(ini, Framework_Data->SectionName, Combat_Trail_Key, general) : general;
  return value == Combat_Trail_On_Value;
}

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

void SettingsFile::Read_Settings(float& time, bool& trail) {
  if (!Host_Has_Ini_Parser()) return;
  const float old_time = time;
  const bool old_trail = trail;
  const float general = Finite_Or(Host_Ini_Float(Ini.Get(), General_Section, Combat_Time_Key, Combat_Time_Default),
                                  Combat_Time_Default);
  time = Framework_Data ? Finite_Or(Host_Ini_Float(Ini.Get(), Framework_Data->SectionName, Combat_Time_Key, general),
                                    general)
                        : general;
  trail = Read_Combat_Trail(Ini.Get());

  if ((time == old_time && trail == old_trail) || Reported) return;
  Reported = true;
  if (!FileName) return;  // no name, no file read: nothing was loaded
  Write_Game_Log_Line(GameLogGeneralHeader, Line::New_Settings_Loaded);
}
