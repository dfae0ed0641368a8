#pragma once
#include <cstdint>

// Pages a player, through the server console's "ppage" command, with the seconds left of
// his combat period. The line goes to the console only when it is at most 255 characters
// long and the running host build has a console entry; otherwise nothing is sent.
void Page_Seconds_Remaining(int32_t player_id, float seconds_remaining);
