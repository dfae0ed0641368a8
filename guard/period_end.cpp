#include "guard/period_end.h"

#include "guard/period_listeners.h"

void End_Period(PlayerCombatState& state, PeriodEnd why) {
  if (state.InCombat && Anyone_Listening())
    Tell_Period_Listeners<&PeriodListener::Ended>(state.PlayerId, why, state.Restarts);
  state.InCombat = 0;
  if (why != PeriodEnd::Died) state.SecondsRemaining = 0.0f;
  state.Countdown = nullptr;
  state.CountLeft = 0;
  state.GapCarrier = nullptr;
  Release_If_Unused(state);
}

void End_Periods_At_Level_Load() {
  for (PlayerCombatState& state : CombatState.Entries) End_Period(state, PeriodEnd::LevelLoad);
  CombatState.FullReported = 0;
}
