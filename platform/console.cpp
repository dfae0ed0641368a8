/*
 * Forwards the arguments to the runtime's formatter, then flushes standard output after every
 * line.
 */
#include "platform/console.h"

#include <cstdarg>
#include <cstdio>

#include "platform/runtime_format.h"

void Console_Print(const char* format, ...) {
  va_list args;  // NOLINT(cppcoreguidelines-init-variables): va_start initialises it
  va_start(args, format);
  Runtime_Print_List(format, args);
  va_end(args);
  fflush(stdout);
}
