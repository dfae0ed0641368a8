#pragma once
#include <string>

// The text that the C runtime's own formatter, msvcrt.dll's _vsnprintf, makes of a format
// and its arguments: what the plug-in's texts must read. Found with GetProcAddress, so
// that MinGW's formatter, which the headers put in its place, cannot stand in for it.
namespace sim {

std::string Msvcrt_Format(const char* format, ...);

}  // namespace sim
