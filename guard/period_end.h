#pragma once
#include "guard/combat_state.h"
#include "guard/period_listener.h"

// The one routine that ends a combat period, for every reason (PeriodEnd). The listeners
// in force are told first, when the player was in combat; then the player is out of combat,
// no countdown counts his period and no count waits for him, and his entry goes free when
// he has no soldier left. Every reason keeps the fractions recorded last and those of the
// period's start (a level load keeps them for the soldiers that live on into the next
// level), and all but one set the seconds remaining to 0: a death keeps them, as the
// countdown left them at the soldier's death.
void End_Period(PlayerCombatState& state, PeriodEnd why);

// A level load ends every player's period for that reason (told to the listeners in force
// for the level that ends), frees the entries of players without a soldier, and lets the
// line for a player beyond the table be said again in the new level.
void End_Periods_At_Level_Load();

// Stop ends every player's period for that reason (told to the listeners in force), then
// lets go of every player: the soldier scripts leave the live ones and their entries, and
// the table is empty, as at the library's load. The scripts themselves stay with the host
// until it destroys them; their destruction then touches no player's state.
void End_Periods_At_Stop();
