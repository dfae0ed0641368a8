#pragma once
#include <cstdarg>
#include <cstddef>

#include "platform/printf_format.h"

// printf-style formatting by the C runtime that the library imports, msvcrt.dll. The mingw
// headers send printf, vprintf and vsnprintf to MinGW's own formatter, linked in statically,
// which rounds exact ties of %f to even where msvcrt rounds them away from zero: 0.0078125
// prints as 0.007812 there and as 0.007813 here. Every text of the plug-in is formatted
// through these, so that numbers read as the C runtime prints them.

// Formats into buffer (size > 0): at most size - 1 characters, always with a terminating
// zero. True when the whole result fit; false when it was cut, or when msvcrt could not
// format it (the buffer then holds what was written before the failure).
bool Runtime_Format(char* buffer, size_t size, const char* format, ...) RUNTIME_PRINTF(3, 4);
bool Runtime_Format_List(char* buffer, size_t size, const char* format, va_list args);

// Prints on standard output.
void Runtime_Print_List(const char* format, va_list args);
