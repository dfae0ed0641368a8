// The library's exports other than DllMain: cdecl, undecorated (see brakewater.def).
#include "guard/guard_lifecycle.h"
#include "host/command_table.h"
#include "host/extension_binding.h"
#include "host/framework_records.h"
#include "host/host_string.h"
#include "plugin/image_hold.h"
#include "scripts/live_scripts.h"
#include "scripts/script_registry.h"

#include "brakewater_version.h"

namespace {
constexpr const char* PluginName = "vantor's anti brakewater plug-in";
// The release's version (the file VERSION), as the framework lists it beside the name.
constexpr const char* PluginVersion = BRAKEWATER_VERSION;
static_assert(sizeof BRAKEWATER_VERSION - 1 <= HostString::InlineCapacity,
              "the version text stays inline in the host's text object: no buffer to allocate");
constexpr const char* FrameworkVersion = "2.0.2";
}  // namespace

extern "C" {

bool SSGM_Check_Version(void* /*unused*/, PluginInfo* info) {
  info->FrameworkVersion.Assign(FrameworkVersion);
  info->Flag92 = 0;
  return true;
}

void SSGM_Plugin_Load(void* extension_module, FrameworkSettings* settings, FrameworkData* data, void* /*unused*/,
                      PluginInfo* info) {
  info->Name.Assign(PluginName);
  info->Version.Assign(PluginVersion);
  ExtensionModule = extension_module;
  Framework_Settings = settings;
  Framework_Data = data;
}

bool Set_Script_Commands(HostCommandTable** table_location) {
  Hold_Image_While_Scripts_Live();
  // Recorded before the checks: a rejected table is still the one recorded.
  HostCommands = *table_location;
  if (HostCommands->Size != HostCommandTable::ExpectedSize || HostCommands->Version != HostCommandTable::ExpectedVersion)
    return false;
  Bind_Extension_Library();
  Open_Script_Registry();
  Plugin_Start();
  return true;
}

void SSGM_Level_Loaded_Hook() {
  Hold_Image_While_Scripts_Live();
  Level_Loaded();
}

// The guard stops first, so that the periods it ends are told while the scripts still act;
// then the scripts the host keeps are retired, and the image stays while any lives.
void SSGM_Plugin_Unload() {
  Plugin_Stop();
  Close_Script_Registry();
  Retire_Live_Scripts();
  Hold_Image_While_Scripts_Live();
}

}  // extern "C"
