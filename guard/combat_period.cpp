#include "guard/combat_period.h"

CombatPeriodTable CombatPeriods = {};

void Leave_Count(int32_t player, float elapsed) {
  if (!Is_Combat_State_Index(player)) return;
  CombatPeriods.Countdown[player] = nullptr;
  CombatPeriods.LeftElapsed[player] = elapsed;
  CombatPeriods.Left[player] = 1;
}

void Forget_Left_Count(int32_t player) {
  if (Is_Combat_State_Index(player)) CombatPeriods.Left[player] = 0;
}

bool Take_Left_Count(int32_t player, float& elapsed) {
  if (!Is_Combat_State_Index(player) || !CombatPeriods.Left[player]) return false;
  CombatPeriods.Left[player] = 0;
  elapsed = CombatPeriods.LeftElapsed[player];
  return true;
}

void End_Period(int32_t player) {
  if (!Is_Combat_State_Index(player)) return;
  CombatState.SecondsRemaining[player] = 0.0f;
  CombatState.InCombat[player] = 0;
  CombatPeriods.Countdown[player] = nullptr;
  CombatPeriods.Left[player] = 0;
}

void Run_Left_Count_Check(int32_t player) {
  if (!Is_Combat_State_Index(player) || CombatPeriods.ChecksPending[player] == 0) return;
  if (--CombatPeriods.ChecksPending[player] == 0 && CombatPeriods.Left[player]) End_Period(player);
}

void Reset_Combat_Periods() { CombatPeriods = {}; }
