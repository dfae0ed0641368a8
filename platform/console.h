#pragma once
#include "platform/printf_format.h"

// Prints a printf-style line on the server console (the process's standard output), as the
// C runtime formats it (runtime_format.h), and flushes it, so that the line is not lost if
// the server stops right afterwards.
void Console_Print(const char* format, ...) RUNTIME_PRINTF(1, 2);
