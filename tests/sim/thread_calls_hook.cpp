/*
 * Keeps the set of modules that called DisableThreadLibraryCalls once the recorder is installed,
 * and answers lookups into it until it is cleared.
 */
#include "tests/sim/thread_calls_hook.h"

#include <set>

#include "tests/sim/system_patch.h"

namespace sim {

namespace {

std::set<HMODULE>& Asked() {
  static std::set<HMODULE> modules;
  return modules;
}

using LoaderDisable = LONG(WINAPI*)(HMODULE module);

// Records the module first, then forwards to the loader routine looked up once in ntdll.dll;
// answers TRUE only when that routine exists and returns zero.
BOOL WINAPI Record_Disable_Thread_Library_Calls(HMODULE module) {
  Asked().insert(module);
  static const auto loader =
      reinterpret_cast<LoaderDisable>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "LdrDisableThreadCalloutsForDll"));
  return loader && loader(module) == 0;
}

}  // namespace

void Record_Thread_Library_Calls() {
  static bool installed = false;
  if (installed) return;
  Redirect_System_Function("kernel32.dll", "DisableThreadLibraryCalls",
                           reinterpret_cast<const void*>(&Record_Disable_Thread_Library_Calls));
  installed = true;
}

bool Thread_Library_Calls_Disabled_For(HMODULE module) { return Asked().count(module) != 0; }

void Forget_Thread_Library_Calls() { Asked().clear(); }

}  // namespace sim
