/*
 * Ends one player's period, or every entry's, telling listeners only while he was in combat, then
 * clearing his countdown, waiting count and gap carrier before his entry may go free.
 */
#include "guard/period_end.h"

#include "guard/period_listeners.h"
#include "guard/soldier_script.h"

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

namespace {
void End_Every_Period(PeriodEnd why) {
  for (PlayerCombatState& state : CombatState.Entries) End_Period(state, why);
}
}  // namespace

void End_Periods_At_Level_Load() {
  End_Every_Period(PeriodEnd::LevelLoad);
  CombatState.FullReported = 0;
}

void End_Periods_At_Stop() {
  End_Every_Period(PeriodEnd::Unload);
  Forget_Live_Soldiers();
  // The table is emptied only after every end was told, so listeners still get each entry's player
  // and restarts.
  CombatState = CombatStateTable{};
}
