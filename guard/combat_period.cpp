#include "guard/combat_period.h"

#include "guard/combat_player.h"
#include "guard/combat_time.h"
#include "guard/health_fractions.h"
#include "host/command_table.h"

namespace {

// A gap's timer number: the first, plus the entry's index, plus 128 times the gap's
// sequence number, so that a timer of an earlier gap, still pending on the same soldier,
// never passes for the current one.
constexpr int32_t Gap_Sequences = 4096;
constexpr int32_t Gap_Timer_End = Gap_Timer_First + CombatStateTable::Players * Gap_Sequences;
int32_t Next_Gap_Sequence = 0;

// The gap's next tick, on the newest soldier of another player that the host has not
// detached (the player's own soldiers may be going in the same removal). False without one.
bool Start_Gap_Timer(PlayerCombatState& state) {
  for (vantor_combat_player* script = Newest_Live_Combat_Player(); script; script = script->OlderLive) {
    if (!script->Owner || script->Player == state.PlayerId) continue;
    Next_Gap_Sequence = (Next_Gap_Sequence + 1) % Gap_Sequences;
    state.GapCarrier = script;
    state.GapTimer = Gap_Timer_First + Entry_Index(state) + CombatStateTable::Players * Next_Gap_Sequence;
    Host_Command<Command::Start_Timer>()(script->Owner, script, Countdown_Tick_Seconds, state.GapTimer);
    return true;
  }
  state.GapCarrier = nullptr;
  return false;
}

// One tick of a gap, as a countdown would count it: the period ends when the combat time
// is reached, or when no soldier has taken the count over in time.
void Count_Gap_Tick(PlayerCombatState& state, vantor_combat_player* carrier, GameObject* object) {
  state.LeftElapsed = As_Stored_Float(state.LeftElapsed + Countdown_Tick_Seconds);
  ++state.GapTicks;
  const float combat_time = Combat_Time_In_Force();
  state.SecondsRemaining = combat_time - state.LeftElapsed;
  if (combat_time <= state.LeftElapsed) {
    End_Period(state, PeriodEnd::RanOut);
    return;
  }
  if (state.GapTicks > Gap_Ticks_Taken_Over) {
    End_Period(state, PeriodEnd::PlayerLeft);
    return;
  }
  Host_Command<Command::Start_Timer>()(object, carrier, Countdown_Tick_Seconds, state.GapTimer);
}

}  // namespace

void Leave_Count(PlayerCombatState& state, float elapsed) {
  state.Countdown = nullptr;
  state.LeftElapsed = elapsed;
  state.GapTicks = 0;
  state.GapCarrier = nullptr;
  state.CountLeft = 1;
}

void Count_Gap(PlayerCombatState& state) {
  if (state.CountLeft && !Start_Gap_Timer(state)) End_Period(state, PeriodEnd::NoOtherSoldier);
}

void Forget_Left_Count(PlayerCombatState& state) {
  state.CountLeft = 0;
  state.GapCarrier = nullptr;
}

bool Take_Left_Count(PlayerCombatState& state, float& elapsed) {
  if (!state.CountLeft) return false;
  Forget_Left_Count(state);
  elapsed = state.LeftElapsed;
  return true;
}

void End_Period(PlayerCombatState& state, PeriodEnd why) {
  if (Combat_Trail_On) Trail_Period_Ended(state, why);
  state.SecondsRemaining = 0.0f;
  state.InCombat = 0;
  state.Countdown = nullptr;
  Forget_Left_Count(state);
  Release_If_Unused(state);
}

bool Run_Gap_Timer(vantor_combat_player* carrier, GameObject* object, int32_t number) {
  if (number < Gap_Timer_First || number >= Gap_Timer_End) return false;
  PlayerCombatState& state = CombatState.Entries[(number - Gap_Timer_First) % CombatStateTable::Players];
  if (state.CountLeft && state.GapCarrier == carrier && state.GapTimer == number) Count_Gap_Tick(state, carrier, object);
  return true;
}

void Move_Gaps_Carried_By(const vantor_combat_player* carrier) {
  for (PlayerCombatState& state : CombatState.Entries)
    if (state.CountLeft && state.GapCarrier == carrier) Count_Gap(state);
}
