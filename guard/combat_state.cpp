#include "guard/combat_state.h"

#include "guard/combat_trail.h"
#include "guard/start_report.h"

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
  if (!CombatState.FullReported) {
    CombatState.FullReported = 1;
    Report_Player_Unguarded(player_id, CombatStateTable::Players);
  }
  return nullptr;
}

void Release_If_Unused(PlayerCombatState& state) {
  if (state.Soldiers > 0 || state.Countdown || state.CountLeft) return;
  state = PlayerCombatState{};
}

void Reset_Combat_States() {
  for (PlayerCombatState& state : CombatState.Entries) {
    if (Combat_Trail_On && state.InCombat) Trail_Period_Ended(state, PeriodEnd::LevelLoad);
    state.InCombat = 0;
    state.SecondsRemaining = 0.0f;
    state.Countdown = nullptr;
    state.CountLeft = 0;
    state.GapCarrier = nullptr;
    Release_If_Unused(state);
  }
  CombatState.FullReported = 0;
}
