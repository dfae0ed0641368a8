#pragma once
#include <cstdint>

// Console lines about what the server cannot give the refill guard.

// On a server build without the host routines for player teams and the settings parser
// (the third known build): the guard can start no combat period there, and the period
// stays at its start value. Prints nothing on a build that has both.
void Report_Server_Build_Limits();

// The extension library lacks NewAddObjectCreateHook: no player soldier gets the guard's
// script.
void Report_No_Object_Create_Hook();

// Every entry of the combat state belongs to another player on the server: this player goes
// unguarded until one of them leaves. Printed once a level.
void Report_Player_Unguarded(int32_t player_id, int32_t players_guarded);
