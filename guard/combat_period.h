#pragma once
#include <cstdint>

#include "guard/combat_state.h"
#include "guard/combat_trail.h"
#include "guard/health_fractions.h"
#include "host/command_table.h"

class vantor_combat_player;

// Which countdown counts a player's combat period, so that the period follows him across
// character switches. The countdown lives on his newest soldier:
// - a soldier created while a period runs takes it over: the running countdown is asked to
//   go, and a new one on the new soldier resumes from its count;
// - a soldier removed without dying (the host removes the old one on a switch, before or
//   after it creates the new one, possibly some frames apart) leaves its count in the
//   player's entry, and the gap is counted on another player's soldier, tick by tick, so
//   that the player's next soldier resumes from the count as it would stand;
// - a count that no soldier takes over within Gap_Ticks_Taken_Over ticks ends the period
//   (the player left), as does the end of the combat time during the gap; with no other
//   soldier on the server to count the gap, the period ends at once.
// Only the countdown named in the entry, or the gap's timer, writes the player's period.

// Seconds of one tick, of a countdown and of a gap alike, and the step of their count.
inline constexpr float Countdown_Tick_Seconds = 0.01f;
// Ticks of 0.01 s within which a new soldier takes a left count over: up to 0.25 s after
// the removal, should the carrier of the gap not change.
inline constexpr int32_t Gap_Ticks_Taken_Over = 25;
// The timers that count gaps, on the combat player scripts of other players, are numbered
// from here on (the script's own timers are 1 and 123).
inline constexpr int32_t Gap_Timer_First = 1000;

// Seconds left of a period of combat_time seconds when elapsed have been counted, as a
// page tells them: never below 0 (a period of 0 or below has none left from the start).
inline float Seconds_Remaining(float combat_time, float elapsed) {
  const float seconds = As_Stored_Float(combat_time - elapsed);
  return seconds > 0.0f ? seconds : 0.0f;
}

// True when the countdown counts the period of the player, whose entry it took at creation.
// A free entry names no countdown.
inline bool Counts_Period(const PlayerCombatState* state, int32_t player_id, const DamagedSetter* countdown) {
  return state && state->PlayerId == player_id && state->Countdown == countdown;
}

// True while something counts the player's period: a countdown, or the gap of a left count.
inline bool Is_Counted(const PlayerCombatState& state) { return state.Countdown || state.CountLeft; }

// The countdown goes with its soldier, or is asked to go by a new soldier: the count waits
// in the entry for the player's next soldier. Does not start the gap's count.
void Leave_Count(PlayerCombatState& state, float elapsed);
// A left count waits and no countdown takes it over now: its gap is counted on another
// player's soldier. Without one the period ends.
void Count_Gap(PlayerCombatState& state);
// Forgets a count left for the player: a hit starts a new period instead.
void Forget_Left_Count(PlayerCombatState& state);
// Takes the count left for the player, if any; true when there was one.
bool Take_Left_Count(PlayerCombatState& state, float& elapsed);
// The player leaves combat, for the reason given (which the combat trail tells): no seconds
// remaining, no countdown, no count left. The entry goes free when he has no soldier.
void End_Period(PlayerCombatState& state, PeriodEnd why);

// A timer of the combat player script: true when it is one of a gap's (whatever its
// state), which it then runs: a tick of the gap, or nothing for a stale one.
bool Run_Gap_Timer(vantor_combat_player* carrier, GameObject* object, int32_t number);
// The carrier goes: the gaps it counted go on on another soldier, or end without one.
void Move_Gaps_Carried_By(const vantor_combat_player* carrier);
