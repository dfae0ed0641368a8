#include "guard/combat_state.h"

CombatStateTable CombatState = {};

// A scan of 128 ids: run when a soldier is created, damaged or held, never by a tick,
// which keeps its entry.
PlayerCombatState* Find_Combat_State(int32_t player_id) {
  if (player_id < 0) return nullptr;
  for (PlayerCombatState& state : CombatState.Entries)
    if (state.Used && state.PlayerId == player_id) return &state;
  return nullptr;
}

PlayerCombatState* Claim_Combat_State(int32_t player_id) {
  if (player_id < 0) return nullptr;
  if (PlayerCombatState* found = Find_Combat_State(player_id)) return found;
  for (PlayerCombatState& state : CombatState.Entries) {
    if (state.Used) continue;
    state = PlayerCombatState{};
    state.Used = 1;
    state.PlayerId = player_id;
    return &state;
  }
  return nullptr;
}

void Release_If_Unused(PlayerCombatState& state) {
  if (state.Soldiers > 0 || state.Countdown || state.CountLeft) return;
  state = PlayerCombatState{};
}
