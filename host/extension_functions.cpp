/*
 * Defines one null pointer per KEPT row; REPLACES rows expand to nothing, since their results go
 * into the command table.
 */
#include "host/extension_functions.h"

#define BW_EXTENSION_NO_POINTER(name, word)
#define BW_EXTENSION_DEFINE_POINTER(name) void* name = nullptr;  // NOLINT(bugprone-macro-parentheses): a declarator

namespace Extension {
BW_EXTENSION_FUNCTIONS(BW_EXTENSION_NO_POINTER, BW_EXTENSION_DEFINE_POINTER)
}
