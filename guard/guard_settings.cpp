/*
 * Defines the one settings pointer, null until Plugin_Start creates it.
 */
#include "guard/guard_settings.h"

GuardSettings* Guard_Settings = nullptr;
