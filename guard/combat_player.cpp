#include "guard/combat_player.h"

#include "guard/combat_period.h"
#include "guard/combat_state.h"
#include "guard/health_fractions.h"
#include "guard/page_line.h"
#include "guard/period_end.h"
#include "guard/script_names.h"
#include "guard/vehicle_hits.h"
#include "host/game_object_queries.h"

namespace {

constexpr float Timer_Seconds = 0.01f;
constexpr int32_t Created_Timer = 1;
// The follow-up timer, which On_Timer_Expired ignores: the timer acts once per soldier.
constexpr int32_t Follow_Up_Timer = 123;
constexpr float Decrement_Step = 0.0001f;

// Free: the preset costs nothing on team 0 and nothing on team 1. A preset on no purchase
// list costs 0 and so is free.
bool Is_Free_Character(GameObject* object) {
  const char* preset = Host_Command<Command::Get_Preset_Name>()(object);
  int32_t cost = Get_Preset_Cost(preset, 0);
  if (cost == 0) cost = Get_Preset_Cost(preset, 1);
  return cost == 0;
}

void Record_Fractions(GameObject* object, PlayerCombatState& state) {
  Read_Health_Fraction(object, state.HealthFraction);
  Read_Armor_Fraction(object, state.ArmorFraction);
}

}  // namespace

// An object without a player, or one for whom no entry is free, skips every step on the
// combat state and still gets the refill blocker and its timer.
void vantor_combat_player::On_Created(GameObject* object) {
  const int32_t player = Get_Player_ID(object);
  const bool first_delivery = !Is_Live_Soldier(*this);  // should the host deliver it twice
  PlayerCombatState* state = first_delivery ? Guard_Soldiers_Player(player) : Find_Combat_State(player);
  const PeriodJoin join = Period_Joined_By(state, object);
  const bool free_character = join.Joins && Is_Free_Character(object);
  if (free_character) {
    Page_Seconds_Remaining(player, state->SecondsRemaining);
    Apply_Health_Fraction(object, state->StartHealthFraction);
    Apply_Armor_Fraction(object, state->StartArmorFraction);
  } else if (state) {
    Record_Fractions(object, *state);
  }
  if (Is_Valid_Object(object) && !Is_Script_Attached(object, ScriptName::FrameworkBlockRefill))
    Host_Command<Command::Attach_Script>()(object, ScriptName::FrameworkBlockRefill, "0");
  TimerDecrement = 0.0f;
  Host_Command<Command::Start_Timer>()(object, this, Timer_Seconds, Created_Timer);
  if (first_delivery) {
    Player = player;
    State = state;
    if (state) ++state->Soldiers;
    Join_Live_Soldiers(*this);
    if (join.Joins) Period_Switched(*state, join, free_character);
  }
  if (join.Joins) Take_Over_Period(*state, object);
}

vantor_combat_player::~vantor_combat_player() {
  Leave_Live_Soldiers(*this);
  if (State) {
    --State->Soldiers;
    Release_If_Unused(*State);
  }
  Move_Gaps_Carried_By(*this);
}

// The fractions are recorded for every hit.
void vantor_combat_player::On_Damaged(GameObject* object, GameObject* damager, uint32_t) {
  const int32_t player = Get_Player_ID(object);
  PlayerCombatState* state = Find_Combat_State(player);
  if (state) Record_Fractions(object, *state);
  Soldier_Damaged(state, player, object, damager, Vehicle_Hits_Count());
}

// Timer 1 acts once per soldier: a player still in combat loses TimerDecrement of his
// remaining time, and a period whose time has run out ends (reason ran out, told to the
// listeners like any end), unless a countdown or a gap counts it (a hit in the soldier's
// first 0.01 s, before its countdown's first tick): only a period that nothing counts would
// otherwise never end. A value that is not a number passes neither test and stays as it
// is. The timers of gaps count another player's left count.
void vantor_combat_player::On_Timer_Expired(GameObject* object, int32_t number) {
  if (Run_Gap_Timer(*this, object, number)) return;
  if (number != Created_Timer) return;
  PlayerCombatState* state = Find_Combat_State(Get_Player_ID(object));
  if (!state) return;
  float& seconds = state->SecondsRemaining;
  if (seconds > 0.0f) {
    TimerDecrement = As_Stored_Float(TimerDecrement + Decrement_Step);
    seconds = As_Stored_Float(seconds - TimerDecrement);
    Host_Command<Command::Start_Timer>()(object, this, Timer_Seconds, Follow_Up_Timer);
  }
  if (seconds <= 0.0f) {
    seconds = 0.0f;
    if (state->InCombat && !Is_Counted(*state)) End_Period(*state, PeriodEnd::RanOut);
  }
}
