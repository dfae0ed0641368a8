#pragma once

// A function that does nothing and returns to its caller, who pops the arguments (any cdecl
// function returning void): one `ret` in a page of its own outside this module. The page is
// made once per load of this module and kept for the life of the process, so that a
// callback that another module keeps calling after this one has been unloaded still leads
// somewhere harmless. Null when the system gives no such page.
void* Idle_Cdecl_Function();
