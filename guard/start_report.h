#pragma once

// Console lines at start about what the server cannot give the refill guard.

// On a server build without the host routines for player teams and the settings parser
// (the third known build): the guard can start no combat period there, and the period
// stays at its start value. Prints nothing on a build that has both.
void Report_Server_Build_Limits();

// The extension library lacks NewAddObjectCreateHook: no player soldier gets the guard's
// script.
void Report_No_Object_Create_Hook();
