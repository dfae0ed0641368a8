#include "platform/runtime_format.h"

// msvcrt's own exports, declared under names of their own, since the headers route the
// standard names to MinGW's formatter. The labels are the names msvcrt exports.
extern "C" {
__declspec(dllimport) int __cdecl Msvcrt_vsnprintf(char* buffer, size_t count, const char* format, va_list args)
    __asm__("_vsnprintf");
__declspec(dllimport) int __cdecl Msvcrt_vprintf(const char* format, va_list args) __asm__("vprintf");
}

bool Runtime_Format(char* buffer, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const bool fit = Runtime_Format_List(buffer, size, format, args);
  va_end(args);
  return fit;
}

// msvcrt's _vsnprintf writes at most count characters, with no terminating zero when the
// result fills them, and answers -1 when the result is longer (or cannot be formatted).
bool Runtime_Format_List(char* buffer, size_t size, const char* format, va_list args) {
  buffer[0] = '\0';
  const int written = Msvcrt_vsnprintf(buffer, size - 1, format, args);
  buffer[size - 1] = '\0';
  return written >= 0;
}

void Runtime_Print_List(const char* format, va_list args) { Msvcrt_vprintf(format, args); }
