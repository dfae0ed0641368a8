#pragma once
#include <cstdint>

// The refill guard's per-player combat state, shared by its three scripts and reset at
// every level load. Indexed by player id; module-wide and zero at load.
struct CombatStateTable {
  static constexpr int32_t Players = 128;

  float HealthFraction[Players];       // health / maximum health, as last recorded
  float ArmorFraction[Players];        // armor / maximum armor, as last recorded
  uint8_t InCombat[Players];           // 1 while the player's combat period runs
  float SecondsRemaining[Players];     // seconds left of the combat period
  float StartHealthFraction[Players];  // health fraction when the period last (re)started
  float StartArmorFraction[Players];   // armor fraction at the same moment
};

extern CombatStateTable CombatState;

// True for an id that indexes the table. An object without a player (-1) or with an id
// beyond the table never reads or writes it.
inline bool Is_Combat_State_Index(int32_t player_id) {
  return player_id >= 0 && player_id < CombatStateTable::Players;
}
