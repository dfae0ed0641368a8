#pragma once

// Redirects a system function of the simulator process to a replacement of the same form
// by a 5-byte relative jump over its first bytes, so that every caller, the plug-in too,
// reaches the replacement. Fails the process loudly when the function cannot be found or
// patched.
namespace sim {

void Redirect_System_Function(const char* dll, const char* name, const void* replacement);

}  // namespace sim
