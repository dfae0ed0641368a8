/*
 * Builds a one-byte executable page holding `ret` on the first call that succeeds, and hands out
 * its cached address.
 */
#include "platform/idle_callback.h"

#include <windows.h>

#include <cstdint>

void* Idle_Cdecl_Function() {
  static void* idle = nullptr;
  if (idle) return idle;
  constexpr uint8_t Return = 0xC3;  // ret: the caller pops a cdecl call's arguments
  // The system rounds the one byte up to a whole page, written while still writable and only then
  // made executable.
  void* page = VirtualAlloc(nullptr, 1, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!page) return nullptr;
  *static_cast<uint8_t*>(page) = Return;
  DWORD previous = 0;
  // On failure the page is released and idle stays null, so a later call tries again.
  if (!VirtualProtect(page, 1, PAGE_EXECUTE_READ, &previous)) {
    VirtualFree(page, 0, MEM_RELEASE);
    return nullptr;
  }
  FlushInstructionCache(GetCurrentProcess(), page, 1);
  idle = page;
  return idle;
}
