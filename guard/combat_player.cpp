#include "guard/combat_player.h"

#include "engine/game_object_queries.h"
#include "guard/combat_state.h"
#include "guard/health_fractions.h"
#include "guard/page_line.h"
#include "guard/script_names.h"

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

void Record_Fractions(GameObject* object, int32_t player) {
  Read_Health_Fraction(object, CombatState.HealthFraction[player]);
  Read_Armor_Fraction(object, CombatState.ArmorFraction[player]);
}

bool Is_Valid(GameObject* object) { return Host_Command<Command::Get_Object_ID>()(object) != 0 && object; }

}  // namespace

// An object without a player in the table's range skips every step on the table and
// still gets the refill blocker and its timer.
void vantor_combat_player::On_Created(GameObject* object) {
  const int32_t player = Get_Player_ID(object);
  if (Is_Combat_State_Index(player)) {
    if (CombatState.InCombat[player] == 1 && Is_Free_Character(object)) {
      Page_Seconds_Remaining(player, CombatState.SecondsRemaining[player]);
      Apply_Health_Fraction(object, CombatState.StartHealthFraction[player]);
      Apply_Armor_Fraction(object, CombatState.StartArmorFraction[player]);
    } else {
      Record_Fractions(object, player);
    }
  }
  if (Is_Valid(object) && !Is_Script_Attached(object, ScriptName::FrameworkBlockRefill))
    Host_Command<Command::Attach_Script>()(object, ScriptName::FrameworkBlockRefill, "0");
  TimerDecrement = 0.0f;
  Host_Command<Command::Start_Timer>()(object, this, Timer_Seconds, Created_Timer);
}

// The fractions are recorded for every hit. Only an enemy soldier on foot starts a combat
// period; a side without a player record counts as team 0.
void vantor_combat_player::On_Damaged(GameObject* object, GameObject* damager, uint32_t) {
  const int32_t player = Get_Player_ID(object);
  if (Is_Combat_State_Index(player)) Record_Fractions(object, player);
  // The host is asked for the damager's team first, then the victim's.
  const int32_t damager_team = Get_Player_Team(damager);
  const int32_t victim_team = Get_Player_Team(object);
  if (damager_team == victim_team) return;
  if (!damager || Is_In_Vehicle(damager)) return;
  if (Is_Script_Attached(object, ScriptName::Countdown)) Remove_Script(object);
  Host_Command<Command::Attach_Script>()(object, ScriptName::Countdown, "");
}

// Acts once per soldier: a player still in combat loses TimerDecrement of his remaining
// time, and one whose time has run out is cleared. A value that is not a number passes
// neither test and stays as it is.
void vantor_combat_player::On_Timer_Expired(GameObject* object, int32_t number) {
  if (number != Created_Timer) return;
  const int32_t player = Get_Player_ID(object);
  if (!Is_Combat_State_Index(player)) return;
  float& seconds = CombatState.SecondsRemaining[player];
  if (seconds > 0.0f) {
    TimerDecrement = As_Stored_Float(TimerDecrement + Decrement_Step);
    seconds = As_Stored_Float(seconds - TimerDecrement);
    Host_Command<Command::Start_Timer>()(object, this, Timer_Seconds, Follow_Up_Timer);
  }
  if (seconds <= 0.0f) {
    seconds = 0.0f;
    CombatState.InCombat[player] = 0;
  }
}
