#pragma once

// Marks a printf-style function whose text the C runtime the library imports (msvcrt)
// formats, so that the compiler checks each call's arguments against its format:
// g++ by msvcrt's rules (ms_printf). clang has no ms_printf; for a Windows target its
// printf rules are msvcrt's.
#if defined(__clang__)
#define RUNTIME_PRINTF(format_index, first_argument) __attribute__((format(printf, format_index, first_argument)))
#else
#define RUNTIME_PRINTF(format_index, first_argument) __attribute__((format(ms_printf, format_index, first_argument)))
#endif
