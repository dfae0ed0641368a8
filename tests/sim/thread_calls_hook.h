#pragma once
#include <windows.h>

// Calls of DisableThreadLibraryCalls in the simulator process. The loader ignores the
// request for a library with thread-local storage, as brakewater.dll has (the runtime
// brings it), so the request itself is what can be seen: Record_Thread_Library_Calls()
// redirects the function to a recorder that notes the module and passes the request on to
// the loader.
namespace sim {

// Installs the recorder; later calls do nothing.
void Record_Thread_Library_Calls();
// Whether the module has asked since Forget_Thread_Library_Calls().
bool Thread_Library_Calls_Disabled_For(HMODULE module);
void Forget_Thread_Library_Calls();

}  // namespace sim
