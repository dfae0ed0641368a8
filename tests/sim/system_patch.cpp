/*
 * Redirects a function by overwriting its first five bytes with a relative jump to the
 * replacement, lifting the page protection only for the write and restoring it afterwards.
 */
#include "tests/sim/system_patch.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sim {

namespace {
[[noreturn]] void Fail(const char* dll, const char* name, const char* what) {
  std::fprintf(stderr, "redirecting %s of %s: %s (error %lu)\n", name, dll, what, GetLastError());
  std::abort();
}
}  // namespace

void Redirect_System_Function(const char* dll, const char* name, const void* replacement) {
  HMODULE module = LoadLibraryA(dll);
  if (!module) Fail(dll, name, "the library cannot be loaded");
  auto* target = reinterpret_cast<uint8_t*>(GetProcAddress(module, name));
  if (!target) Fail(dll, name, "no such function");
  DWORD old;
  if (!VirtualProtect(target, 5, PAGE_EXECUTE_READWRITE, &old)) Fail(dll, name, "cannot be made writable");
  // A rel32 jump counts from the end of its 5-byte instruction: a target at 0x1000 and a
  // replacement at 0x2000 give 0xFFB.
  const int32_t displacement =
      static_cast<int32_t>(reinterpret_cast<uintptr_t>(replacement) - (reinterpret_cast<uintptr_t>(target) + 5));
  target[0] = 0xE9;
  std::memcpy(target + 1, &displacement, sizeof displacement);
  VirtualProtect(target, 5, old, &old);
  // Without the flush, the processor could still run the old bytes.
  FlushInstructionCache(GetCurrentProcess(), target, 5);
}

}  // namespace sim
