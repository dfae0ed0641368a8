#include "settings/host_ini.h"

#include "engine/host_entry_table.h"

bool Host_Has_Ini_Parser() {
  return HostEntries.Load_INI && HostEntries.Release_INI && HostEntries.INI_Get_Float;
}

void HostIniHolder::Reset(HostIniObject* object) {
  if (Object && HostEntries.Release_INI) HostEntries.Release_INI(Object);
  Object = object;
}

HostIniObject* Load_Host_Ini(const char* bare_file_name) {
  return Host_Has_Ini_Parser() ? HostEntries.Load_INI(bare_file_name) : nullptr;
}

float Host_Ini_Float(HostIniObject* ini, const char* section, const char* entry, float default_value) {
  if (!ini || !Host_Has_Ini_Parser()) return default_value;
  // The host answers in the x87 register ST0, which may hold more precision than a float:
  // the stored 32-bit value is what the value in force is compared with and set to.
  volatile float stored = HostEntries.INI_Get_Float(ini, section, entry, default_value);
  return stored;
}
