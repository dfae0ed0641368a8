#include <windows.h>

#include "engine/host_build.h"
#include "platform/console.h"
#include "platform/printed_lines.h"
#include "vecmath/vector_math_tables.h"

// Static initialisation (the script registry) has run before this is called.
extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_DETACH) {
    // Unloaded by FreeLibrary (reserved null), the server lives on and may load the library
    // again: give back what the load took. At the process's exit the system takes all.
    if (!reserved) Release_Vector_Math_Tables();
    return TRUE;
  }
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  DisableThreadLibraryCalls(module);
  if (HostBuild == HOST_BUILD_UNRECOGNISED) Detect_Host_Build();
  if (!Host_Allocator_Is_Bound()) {
    // Without the host allocator nothing of the plug-in can run; refuse the load.
    Console_Print(Line::Build_Not_Supported);
    return FALSE;
  }
  // The vector math tables, once a load: from the allocator of the build detected, and
  // with the SSE table where that build asks for it.
  Build_Vector_Math_Tables();
  return TRUE;
}
