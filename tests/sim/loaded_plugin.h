#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

// brakewater.dll loaded into the simulated host the way the server loads it, reached only
// through its exports. Call() answers functions that call each export through the
// stack-measuring probe (call_probe.h): an export that removes other than its convention's
// share of the stack, or does not keep EBX, ESI and EDI, is a fault. Only one plug-in is
// loaded at a time.
namespace sim {

struct Exports {
  bool(__attribute__((cdecl)) * SSGM_Check_Version)(void* unused, void* plugin_info);
  void(__attribute__((cdecl)) * SSGM_Plugin_Load)(void* extension_module, void* settings, void* data, void* unused,
                                                  void* plugin_info);
  bool(__attribute__((cdecl)) * Set_Script_Commands)(void* table_location);
  void(__attribute__((cdecl)) * Set_Request_Destroy_Func)(void* callback);
  void*(__attribute__((cdecl)) * Create_Script)(const char* name);
  void(__attribute__((cdecl)) * SSGM_Level_Loaded_Hook)();
  void(__attribute__((cdecl)) * SSGM_Plugin_Unload)();
  BOOL(WINAPI* DllMain)(HINSTANCE, DWORD, LPVOID);
};

// Whether a load may find the library's image still mapped from before, or an unload leave
// it mapped: only where the plug-in keeps its own image while its scripts live on (its
// stop with soldiers in the game, on a host that destroys their scripts later).
enum class KeptImage { Fault, Allowed };

class LoadedPlugin {
 public:
  // The DLL under test: brakewater.dll beside the test program.
  static std::string Dll_Path();

  LoadedPlugin() = default;
  ~LoadedPlugin() { Unload(); }
  LoadedPlugin(const LoadedPlugin&) = delete;
  LoadedPlugin& operator=(const LoadedPlugin&) = delete;

  // Loads the library; false when the load was refused. Fails the process loudly when the
  // library is missing or lacks an export.
  bool Load(KeptImage kept = KeptImage::Fault);
  // FreeLibrary. When that unmapped the image, the script host is told (ScriptHost::Image_Gone).
  void Unload(KeptImage kept = KeptImage::Fault);
  // Whether the library's image is mapped in the process, whoever holds it.
  static bool Image_Mapped();
  // The bytes of address space the image takes (its SizeOfImage), while it is mapped.
  static size_t Image_Size();
  bool Is_Loaded() const { return module_ != nullptr; }
  HMODULE Module() const { return module_; }
  const Exports& Call() const;
  // Whether the plug-in runs: Set_Script_Commands accepted a table since the load, and
  // SSGM_Plugin_Unload has not been called since.
  bool Is_Running() const;
  // Whether the library, while it loaded, asked the loader to spare it thread attach and
  // detach notifications (DisableThreadLibraryCalls with its own handle).
  bool Disabled_Thread_Library_Calls() const;

 private:
  HMODULE module_ = nullptr;
};

}  // namespace sim
