/*
 * Formats text with msvcrt.dll's own _vsnprintf, looked up once and kept, and aborts the process
 * when that function is missing or fails.
 */
#include "tests/sim/msvcrt_format.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace sim {

namespace {

using VsnprintfFunction = int(__cdecl*)(char*, size_t, const char*, va_list);

VsnprintfFunction Msvcrt_Vsnprintf() {
  static const auto function = [] {
    // GetModuleHandleA loads nothing: msvcrt.dll must already be in the process, or this aborts.
    const HMODULE msvcrt = GetModuleHandleA("msvcrt.dll");
    const FARPROC found = msvcrt ? GetProcAddress(msvcrt, "_vsnprintf") : nullptr;
    if (!found) {
      std::fprintf(stderr, "msvcrt.dll's _vsnprintf not found (%lu)\n", GetLastError());
      std::abort();
    }
    return reinterpret_cast<VsnprintfFunction>(found);
  }();
  return function;
}

}  // namespace

std::string Msvcrt_Format(const char* format, ...) {
  char text[4096] = {};
  va_list args;
  va_start(args, format);
  // One byte less than the buffer keeps the last byte zero, since _vsnprintf writes no terminator
  // when the text fills the buffer.
  const int written = Msvcrt_Vsnprintf()(text, sizeof text - 1, format, args);
  va_end(args);
  // msvcrt's _vsnprintf answers negative when the text does not fit, so a text longer than 4095
  // characters aborts too.
  if (written < 0) {
    std::fprintf(stderr, "msvcrt's _vsnprintf failed on \"%s\"\n", format);
    std::abort();
  }
  return text;
}

}  // namespace sim
