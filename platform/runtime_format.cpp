#include "platform/runtime_format.h"

#include <cstdio>

// The mingw headers leave _vsnprintf as msvcrt's own export, and name msvcrt's vprintf
// __ms_vprintf; both compilers link them to msvcrt.dll's _vsnprintf and vprintf.

bool Runtime_Format(char* buffer, size_t size, const char* format, ...) {
  va_list args;  // NOLINT(cppcoreguidelines-init-variables): va_start initialises it
  va_start(args, format);
  const bool fit = Runtime_Format_List(buffer, size, format, args);
  va_end(args);
  return fit;
}

// msvcrt's _vsnprintf writes at most count characters, with no terminating zero when the
// result fills them, and answers -1 when the result is longer (or cannot be formatted).
bool Runtime_Format_List(char* buffer, size_t size, const char* format, va_list args) {
  buffer[0] = '\0';
  const int written = _vsnprintf(buffer, size - 1, format, args);
  buffer[size - 1] = '\0';
  return written >= 0;
}

void Runtime_Print_List(const char* format, va_list args) { __ms_vprintf(format, args); }
