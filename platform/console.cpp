#include "platform/console.h"

#include <cstdarg>
#include <cstdio>

void Console_Print(const char* format, ...) {
  va_list args;  // NOLINT(cppcoreguidelines-init-variables): va_start initialises it
  va_start(args, format);
  vprintf(format, args);
  va_end(args);
  fflush(stdout);
}
