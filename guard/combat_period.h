#pragma once
#include <cstdint>

#include "guard/combat_state.h"
#include "guard/combat_time.h"
#include "guard/health_fractions.h"
#include "guard/period_countdown.h"
#include "guard/period_listeners.h"
#include "guard/soldier_script.h"
#include "host/command_table.h"

// The rules of a combat period's life: where each step is decided, and told to the
// listeners in force (guard/period_listeners.h). A hit from an enemy on foot starts it, or
// restarts it, by attaching a fresh countdown; a new soldier of the player switches it onto
// himself; the scripts hold the player while he is in it; it ends for a reason, in
// guard/period_end.h. The scripts (guard/combat_player.h, guard/damaged_setter.h) call
// these at their events and keep nothing of a period themselves.
//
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

// One tick of a period's count, wherever it is counted (on its countdown, or in a gap): the
// count grows by a tick, stored as a 32-bit float, then the combat time in force is read.
// RanOut: the count has reached the combat time (never for a combat time that is not a
// number). The only place a tick is counted. SecondsRemaining is what Seconds_Remaining
// gives whenever the period goes on (the combat time then exceeds the count, and the
// difference of two floats keeps its sign, so no clamp is needed); at the tick that runs
// out, the period's end sets 0. Unclamped, the tick costs what it always has.
struct PeriodTick {
  float SecondsRemaining;
  bool RanOut;
};
inline PeriodTick Count_Period_Tick(float& elapsed) {
  const float counted = Store_As_Float(elapsed, elapsed + Countdown_Tick_Seconds);
  const float combat_time = Combat_Time_In_Force();
  return PeriodTick{combat_time - counted, combat_time <= counted};
}

// True when the countdown counts the period of the player, whose entry it took at creation.
// A free entry names no countdown.
inline bool Counts_Period(const PlayerCombatState* state, int32_t player_id, const PeriodCountdown* countdown) {
  return state && state->PlayerId == player_id && state->Countdown == countdown;
}

// True while something counts the player's period: a countdown, or the gap of a left count.
inline bool Is_Counted(const PlayerCombatState& state) { return state.Countdown || state.CountLeft; }

// True while the player is held: in combat, so that his health and armor are put back to
// fractions of his (by vantor_block_refill, and on a switch to a free character).
inline bool Is_Held(const PlayerCombatState* state) { return state && state->InCombat == 1; }

// A hit on the player's soldier (player his id, state his entry if he has one). Only one
// from an enemy soldier on foot starts a period, or restarts the running one, by attaching
// a fresh countdown to the soldier, and one from an enemy soldier in a vehicle as well when
// vehicle_hits_count (CombatFromVehicles in force); a side without a player record counts
// as team 0, and a hit without a damager starts nothing. Without vehicle_hits_count the
// host is asked what it was asked before the setting existed.
void Soldier_Damaged(PlayerCombatState* state, int32_t player, GameObject* soldier, GameObject* damager,
                     bool vehicle_hits_count);

// A countdown created on the soldier of the player whose entry is state: it resumes a count
// left by his previous soldier, with the start fractions of its hit, or else a hit started
// the period anew. Either way the seconds remaining are set at once: the period's full
// length, or the length less the count. Answers the count it starts from.
float Count_Period_On(PlayerCombatState& state, PeriodCountdown& countdown, GameObject* soldier);

// How a new soldier of the player comes into his running period: the one rule of a switch,
// from which follow what the soldier gets (vantor_combat_player::On_Created pages a free
// character and sets it to the start fractions), what the listeners are told and whether
// the period moves onto him. He joins it when it is counted on another soldier of his
// (NewFirst) or was left by one removed first (OldFirst); not when no period runs, nor when
// it is counted on this very soldier already (his creation delivered a second time).
struct PeriodJoin {
  bool Joins;
  SwitchOrder Order;
};
PeriodJoin Period_Joined_By(const PlayerCombatState* state, GameObject* soldier);

// A soldier that joined the period, at its first delivery: told to the listeners
// (free_character: he was paged and set to the start fractions).
void Tell_Period_Switched(const PlayerCombatState& state, PeriodJoin join, bool free_character);
inline void Period_Switched(const PlayerCombatState& state, PeriodJoin join, bool free_character) {
  if (Anyone_Listening()) Tell_Period_Switched(state, join, free_character);
}
// A soldier that joined the period takes it over: the countdown on his previous soldier is
// asked to go and leaves its count, or has left it already when the host removed that
// soldier first; a countdown attached here resumes from it. When none can be attached (no
// memory), the period ends rather than wait without a countdown.
void Take_Over_Period(PlayerCombatState& state, GameObject* soldier);

// The entry of a new soldier's player, claimed if he has none yet; null for an object
// without a player. A player for whom no entry is left goes unguarded, decided here alone:
// the console says so once a level, and every listener is told at each such soldier.
PlayerCombatState* Guard_Soldiers_Player(int32_t player);

// The countdown goes (slot 0): while it still counts its player's period, its soldier was
// removed without dying, and its count waits in the entry for the player's next soldier
// while the gap is counted on another player's soldier.
void Countdown_Gone(const PeriodCountdown& countdown);

// A timer of a soldier script: true when it is one of a gap's (whatever its state), which
// it then runs: a tick of the gap, or nothing for a stale one.
bool Run_Gap_Timer(SoldierScript& carrier, GameObject* object, int32_t number);
// The carrier goes: the gaps it counted go on on another soldier, or end without one.
void Move_Gaps_Carried_By(const SoldierScript& carrier);
