#include "guard/guard_lifecycle.h"

#include <new>

#include "engine/host_allocator.h"
#include "guard/combat_time.h"
#include "guard/guard_settings.h"
#include "guard/listener_table.h"
#include "guard/object_create_hook.h"
#include "guard/period_end.h"
#include "guard/period_listeners.h"
#include "guard/start_report.h"
#include "host/extension_functions.h"
#include "platform/console.h"
#include "platform/idle_callback.h"
#include "platform/printed_lines.h"
#include "settings/settings_report.h"
#include "settings/settings_sections.h"

namespace {

// The registration with the extension library: the record it keeps and the number it
// answered. Record null: no hook registered.
ObjectCreateHookRecord* Hook_Record = nullptr;
int32_t Hook_Registration = 0;

// Between start and stop. A second accepted command table does not start the guard again:
// that would register a second hook and lose the first settings object and hook record.
bool Started = false;

void Create_Guard_Settings() {
  void* block = Host_Allocate(sizeof(GuardSettings));
  Guard_Settings = block ? new (block) GuardSettings() : nullptr;
}

void Release_Guard_Settings() {
  if (!Guard_Settings) return;
  Guard_Settings->~GuardSettings();
  Host_Release(Guard_Settings);
  Guard_Settings = nullptr;
}

// Without NewAddObjectCreateHook in the extension library, or without memory for the
// record, no hook is registered.
void Register_Hook() {
  NewAddObjectCreateHookFunction add = Bound_NewAddObjectCreateHook();
  if (!add) {
    Report_No_Object_Create_Hook();
    return;
  }
  auto* record = static_cast<ObjectCreateHookRecord*>(Host_Allocate(sizeof(ObjectCreateHookRecord)));
  if (!record) return;
  record->Callback = &Object_Create_Hook;
  record->Data = nullptr;
  Hook_Record = record;
  Hook_Registration = add(record);
}

// The hook is removed before its record goes back, so the library never calls through a
// released record. Without NewRemoveObjectCreateHook the library keeps the record in use,
// so it stays for the life of the process rather than be released under the library, and
// leads to a function outside the plug-in that does nothing: the library goes on calling it
// at every object it creates, also once the framework has unloaded the plug-in.
void Unregister_Hook() {
  if (!Hook_Record) return;
  NewRemoveObjectCreateHookFunction remove = Bound_NewRemoveObjectCreateHook();
  if (!remove) {
    using Callback = decltype(ObjectCreateHookRecord::Callback);
    if (void* idle = Idle_Cdecl_Function()) Hook_Record->Callback = reinterpret_cast<Callback>(idle);
    return;
  }
  remove(Hook_Registration);
  Host_Release(Hook_Record);
  Hook_Record = nullptr;
  Hook_Registration = 0;
}

}  // namespace

void Plugin_Start() {
  if (Started) return;
  Started = true;
  Console_Print(Line::Loaded);
  Report_Server_Build_Limits();
  Create_Guard_Settings();
  Register_Hook();
}

void Level_Loaded() {
  // Without GuardSettings (no memory at start) the start values stay in force.
  if (Guard_Settings) {
    Guard_Settings->Reload();
    Guard_Settings->Reported = false;
    Guard_Settings->Read_Settings(Guard_Settings->InForce);
  }
  Console_Print(Line::Period_In_Force, static_cast<double>(Combat_Time_In_Force()));
  if (Guard_Settings)
    Report_Settings_Problems(*Guard_Settings, Guard_Settings->InForce, Listeners_For(Guard_Settings->InForce));
  // The periods of the level that ends are told to the listeners of that level; then the
  // listener table puts this level's in force from the settings just read, and they are
  // told of the level's start with the section those settings were read from.
  End_Periods_At_Level_Load();
  if (Guard_Settings)
    Put_Listeners_In_Force(Guard_Settings->InForce);
  else
    Clear_Period_Listeners();
  if (Anyone_Listening()) Tell_Period_Listeners<&PeriodListener::LevelStarted>(Settings_Sections().Framework);
}

void Plugin_Stop() {
  Console_Print(Line::Unloaded);
  End_Periods_At_Stop();
  Clear_Period_Listeners();
  Release_Guard_Settings();
  Unregister_Hook();
  Started = false;
}
