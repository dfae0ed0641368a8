#include "guard/combat_player.h"

#include "engine/game_object_queries.h"
#include "guard/combat_period.h"
#include "guard/combat_state.h"
#include "guard/combat_trail.h"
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

void Record_Fractions(GameObject* object, PlayerCombatState& state) {
  Read_Health_Fraction(object, state.HealthFraction);
  Read_Armor_Fraction(object, state.ArmorFraction);
}

// The new soldier takes over the player's running period: the countdown on his previous
// soldier is asked to go and leaves its count, or has left it already when the host removed
// that soldier first, and its gap has been counted since; a countdown attached here resumes
// from it. When none can be attached (no memory), the period ends rather than wait without
// a countdown.
void Take_Over_Period(GameObject* object, PlayerCombatState& state) {
  DamagedSetter* running = state.Countdown;
  if (running && running->Owner == object) return;  // already on this soldier
  if (running) {
    Leave_Count(state, running->ElapsedTime);
    Request_Destroy(running);
  }
  if (!state.CountLeft) return;
  Host_Command<Command::Attach_Script>()(object, ScriptName::Countdown, "");
  if (state.CountLeft) End_Period(state, PeriodEnd::NoMemory);
}

}  // namespace

vantor_combat_player* Newest_Live_Combat_Player() { return Newest_Live; }

// An object without a player, or one for whom no entry is free, skips every step on the
// combat state and still gets the refill blocker and its timer.
void vantor_combat_player::On_Created(GameObject* object) {
  const int32_t player = Get_Player_ID(object);
  const bool first_delivery = Newest_Live != this && !NewerLive;  // should the host deliver it twice
  PlayerCombatState* state = first_delivery ? Claim_Combat_State(player) : Find_Combat_State(player);
  const bool in_combat = state && state->InCombat == 1;
  const bool free_character = in_combat && Is_Free_Character(object);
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
    OlderLive = Newest_Live;
    if (Newest_Live) Newest_Live->NewerLive = this;
    Newest_Live = this;
  }
  if (Combat_Trail_On && first_delivery) {
    if (in_combat) Trail_Switch(*state, object, free_character);
    else if (!state && player >= 0) Trail_Unguarded(player);
  }
  if (state) Take_Over_Period(object, *state);
}

vantor_combat_player::~vantor_combat_player() {
  if (NewerLive) NewerLive->OlderLive = OlderLive;
  else if (Newest_Live == this) Newest_Live = OlderLive;
  if (OlderLive) OlderLive->NewerLive = NewerLive;
  if (State) {
    --State->Soldiers;
    Release_If_Unused(*State);
  }
  Move_Gaps_Carried_By(this);
}

// The fractions are recorded for every hit. Only an enemy soldier on foot starts a combat
// period; a side without a player record counts as team 0.
void vantor_combat_player::On_Damaged(GameObject* object, GameObject* damager, uint32_t) {
  PlayerCombatState* state = Find_Combat_State(Get_Player_ID(object));
  if (state) Record_Fractions(object, *state);
  // The host is asked for the damager's team first, then the victim's.
  const int32_t damager_team = Get_Player_Team(damager);
  const int32_t victim_team = Get_Player_Team(object);
  if (damager_team == victim_team) return;
  if (!damager || Is_In_Vehicle(damager)) return;
  if (Is_Script_Attached(object, ScriptName::Countdown)) Remove_Scripts_Named(object, ScriptName::Countdown);
  // A hit starts a new period: the countdown must not resume a count left behind.
  if (state) Forget_Left_Count(*state);
  DamagedSetter* const replaced = state ? state->Countdown : nullptr;
  if (Combat_Trail_On) Note_Trail_Damager(damager);
  Host_Command<Command::Attach_Script>()(object, ScriptName::Countdown, "");
  if (Combat_Trail_On) Forget_Trail_Damager();
  // No new countdown (no memory for it): a period that only the countdown going with this
  // hit, or nothing, would count ends now rather than run on uncounted or as a gap.
  if (state && state->InCombat && state->Countdown == replaced && (!replaced || replaced->Owner == object))
    End_Period(*state, PeriodEnd::NoMemory);
}

// Timer 1 acts once per soldier: a player still in combat loses TimerDecrement of his
// remaining time, and one whose time has run out is cleared, unless a countdown or a gap
// counts his period (a hit in the soldier's first 0.01 s, before its countdown's first
// tick). A value that is not a number passes neither test and stays as it is. The timers
// of gaps count another player's left count.
void vantor_combat_player::On_Timer_Expired(GameObject* object, int32_t number) {
  if (Run_Gap_Timer(this, object, number)) return;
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
    if (!Is_Counted(*state)) state->InCombat = 0;
  }
}
