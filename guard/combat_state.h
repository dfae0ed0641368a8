#pragma once
#include <cstdint>

class PeriodCountdown;
class SoldierScript;

// One player's guard state, owned by one entry from his first soldier to his last: the
// fractions that the scripts record and put back, his combat period, what counts it, and
// what the period's listeners are told of it. The rules of a period (guard/combat_period.h,
// guard/period_end.h) write the period's part.
struct PlayerCombatState {
  uint8_t Used;                 // 1 while the entry belongs to PlayerId
  uint8_t InCombat;             // 1 while the player's combat period runs
  uint8_t CountLeft;            // 1 while a removed soldier's count waits for his next soldier
  uint8_t HitNoted;             // 1 while the countdown of a hit is attached and anyone listens
  int32_t PlayerId;             // the host's id of the player, any non-negative value
  int32_t Soldiers;             // his live soldiers that carry vantor_combat_player
  float HealthFraction;         // health / maximum health, as last recorded
  float ArmorFraction;          // armor / maximum armor, as last recorded
  float SecondsRemaining;       // seconds left of the combat period
  float StartHealthFraction;    // health fraction when the period last (re)started
  float StartArmorFraction;     // armor fraction at the same moment
  PeriodCountdown* Countdown;   // counting the period on his newest soldier, or null
  float LeftElapsed;            // the count a removed soldier left, counted on through the gap
  int32_t GapTicks;             // ticks counted since that removal
  SoldierScript* GapCarrier;    // the soldier script whose timer counts the gap, or null
  int32_t GapTimer;             // the number of that timer
  int32_t Damager;              // while HitNoted: the player id of the hit's damager, or -1
  int32_t Restarts;             // restarts of the running period, counted while anyone listens
};

// The refill guard's per-player state, shared by its three scripts. Module-wide and zero
// (every entry free) at load. An entry is found by the player's id, claimed by his first
// soldier, and free again once his last soldier has gone and nothing counts his period,
// so ids of any size are guarded, two players on the server never share an entry, and a
// player who joins never finds a departed player's state.
struct CombatStateTable {
  // The most players a server holds at once.
  static constexpr int32_t Players = 128;

  PlayerCombatState Entries[Players];
  // 1 once this level's console line about a player beyond the table has been printed.
  uint8_t FullReported;
};

extern CombatStateTable CombatState;

// The entry of the player, or null (no such entry, or an object without a player: -1).
PlayerCombatState* Find_Combat_State(int32_t player_id);

// The entry of the player, claimed (all zero but the id) if he has none yet. Null for an
// object without a player, and when every entry belongs to another player. Says nothing:
// that a new soldier's player goes unguarded is decided, said and told in one place,
// Guard_Soldiers_Player (guard/combat_period.h).
PlayerCombatState* Claim_Combat_State(int32_t player_id);

// The entry goes free when the player has no soldier left and nothing counts his period.
void Release_If_Unused(PlayerCombatState& state);

// The entry's position in the table.
inline int32_t Entry_Index(const PlayerCombatState& state) {
  return static_cast<int32_t>(&state - CombatState.Entries);
}
