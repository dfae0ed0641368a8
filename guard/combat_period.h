#pragma once
#include <cstdint>

#include "guard/combat_state.h"

class DamagedSetter;

// Which countdown counts each player's combat period, so that a period follows the player
// across character switches. The countdown lives on the player's newest soldier:
// - a soldier created while a period runs takes it over: the running countdown is asked to
//   go, and a new one on the new soldier resumes from its count;
// - a soldier removed without dying (the host removes the old one on a switch, before or
//   after it creates the new one, within the same moment) leaves its count here, and the
//   player's next soldier resumes from it;
// - a count that no soldier takes over within a 0.01-second tick (two, should the soldier
//   that checks it go first) ends the period (a player who left the game), so it never
//   runs longer than its remaining seconds.
// Only the countdown named here writes the player's combat state. Module-wide, zero at load
// and at every level load.
struct CombatPeriodTable {
  DamagedSetter* Countdown[CombatStateTable::Players];  // counting the player's period, or null
  float LeftElapsed[CombatStateTable::Players];         // the count a removed soldier left
  uint8_t Left[CombatStateTable::Players];              // 1 while that count waits for a soldier
  uint8_t ChecksPending[CombatStateTable::Players];     // checks of left counts not yet run
};

extern CombatPeriodTable CombatPeriods;

// True when the countdown counts the period of the player (an id in the table's range).
inline bool Counts_Period(int32_t player, const DamagedSetter* countdown) {
  return Is_Combat_State_Index(player) && CombatPeriods.Countdown[player] == countdown;
}

// A countdown goes without ending the period: its count waits for the player's next soldier.
void Leave_Count(int32_t player, float elapsed);
// Forgets a count left for the player: a hit starts a new period instead.
void Forget_Left_Count(int32_t player);
// Takes the count left for the player, if any; true when there was one.
bool Take_Left_Count(int32_t player, float& elapsed);
// The player leaves combat: no seconds remaining, no countdown, no count left.
void End_Period(int32_t player);
// A check of the player's left count has run: when it is the last one asked for and the
// count is still left, the period ends.
void Run_Left_Count_Check(int32_t player);
// Nobody's period is counted or left (a level load).
void Reset_Combat_Periods();
