#pragma once
#include <cstdint>

// The pages to a player, sent through the server console's "ppage" command. A line goes to
// the console only when it is at most 255 characters long and the running host build has a
// console entry; otherwise nothing is sent.

// On a switch to a free character in combat: the seconds left of his combat period.
void Page_Seconds_Remaining(int32_t player_id, float seconds_remaining);

// While CombatMessages is 1 (guard/combat_messages.h): his combat period starts, and lasts
// seconds after the last enemy hit; it ended, and he can refill again.
void Page_In_Combat(int32_t player_id, float seconds);
void Page_Out_Of_Combat(int32_t player_id);
