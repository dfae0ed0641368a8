#pragma once
#include "guard/period_listener.h"

// The combat messages: while CombatMessages is 1, a page to the player when his combat
// period starts from out of combat, and one when it ends and he can refill again (its
// seconds ran out, or no countdown could be made to go on with). None for a restart or a
// tick, and none for the other ends: a dead player needs none, one who left cannot get one,
// and a level load or a server left without another player's soldier starts everyone's next
// soldier out of combat. The switch page is the combat player script's own. A level load
// puts the messages in force for its level (guard/guard_lifecycle.cpp).
extern const PeriodListener Combat_Messages;
