#include "guard/combat_player.h"

#include "engine/game_object_queries.h"
#include "guard/combat_period.h"
#include "guard/combat_state.h"
#include "guard/damaged_setter.h"
#include "guard/health_fractions.h"
#include "guard/page_line.h"
#include "guard/script_names.h"
#include "host/destroy_request.h"

namespace {

constexpr float Timer_Seconds = 0.01f;
constexpr int32_t Created_Timer = 1;
// The follow-up timer, which On_Timer_Expired ignores: the timer acts once per soldier.
constexpr int32_t Follow_Up_Timer = 123;
constexpr float Decrement_Step = 0.0001f;
// The checks of counts that removed soldiers left (Ask_For_Left_Count_Check): the timer
// number is this plus the player id.
constexpr int32_t Left_Count_Timers = 1000;
// The player's bit in a script's CarriedChecks word player / 32.
constexpr uint32_t Check_Bit(int32_t player) { return uint32_t(1) << (player % 32); }

// Newest first; a script is in the list from its On_Created to its destruction.
vantor_combat_player* Newest_Live = nullptr;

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

// The new soldier takes over the player's running period: the countdown on his previous
// soldier is asked to go and leaves its count, or has left it already when the host removed
// that soldier first; a countdown attached here resumes from it. When none can be attached
// (no memory), the period ends rather than wait without a countdown.
void Take_Over_Period(GameObject* object, int32_t player) {
  DamagedSetter* running = CombatPeriods.Countdown[player];
  if (running && running->Owner == object) return;  // already on this soldier
  if (running) {
    Leave_Count(player, running->ElapsedTime);
    Request_Destroy(running);
  }
  if (!CombatPeriods.Left[player]) return;
  Host_Command<Command::Attach_Script>()(object, ScriptName::Countdown, "");
  if (CombatPeriods.Left[player]) End_Period(player);
}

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
  Player = player;
  if (Newest_Live != this && !NewerLive) {  // once, should the host deliver On_Created twice
    OlderLive = Newest_Live;
    if (Newest_Live) Newest_Live->NewerLive = this;
    Newest_Live = this;
  }
  if (Is_Combat_State_Index(player)) Take_Over_Period(object, player);
}

vantor_combat_player::~vantor_combat_player() {
  if (NewerLive) NewerLive->OlderLive = OlderLive;
  else if (Newest_Live == this) Newest_Live = OlderLive;
  if (OlderLive) OlderLive->NewerLive = NewerLive;
  for (int32_t player = 0; player < CombatStateTable::Players; ++player) {
    if (!(CarriedChecks[player / 32] & Check_Bit(player))) continue;
    if (CombatPeriods.ChecksPending[player]) --CombatPeriods.ChecksPending[player];  // its timer is gone
    if (CombatPeriods.Left[player] && !Ask_For_Left_Count_Check(player)) End_Period(player);
  }
}

// A soldier the host has detached has no owner and is skipped, as is every soldier of the
// player himself: those may be going in the same removal.
bool Ask_For_Left_Count_Check(int32_t player) {
  if (CombatPeriods.ChecksPending[player] == UINT8_MAX) return true;  // hundreds of leaves in one tick
  for (vantor_combat_player* script = Newest_Live; script; script = script->OlderLive) {
    if (!script->Owner || script->Player == player) continue;
    ++CombatPeriods.ChecksPending[player];
    script->CarriedChecks[player / 32] |= Check_Bit(player);
    Host_Command<Command::Start_Timer>()(script->Owner, script, Timer_Seconds, Left_Count_Timers + player);
    return true;
  }
  return false;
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
  // A hit starts a new period: the countdown must not resume a count left behind.
  Forget_Left_Count(player);
  Host_Command<Command::Attach_Script>()(object, ScriptName::Countdown, "");
}

// Timer 1 acts once per soldier: a player still in combat loses TimerDecrement of his
// remaining time, and one whose time has run out is cleared. A value that is not a number
// passes neither test and stays as it is. A check timer ends the period of its player when
// no soldier has taken his left count over.
void vantor_combat_player::On_Timer_Expired(GameObject* object, int32_t number) {
  if (number >= Left_Count_Timers && number < Left_Count_Timers + CombatStateTable::Players) {
    const int32_t player = number - Left_Count_Timers;
    CarriedChecks[player / 32] &= ~Check_Bit(player);
    Run_Left_Count_Check(player);
    return;
  }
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
