#include "guard/damaged_setter.h"

#include "engine/game_object_queries.h"
#include "guard/combat_period.h"
#include "guard/combat_state.h"
#include "guard/combat_time.h"
#include "guard/combat_trail.h"
#include "guard/health_fractions.h"
#include "host/destroy_request.h"

namespace {
constexpr int32_t Tick_Timer = 1;
}  // namespace

// A count left by the player's previous soldier is resumed: the period goes on as it
// stands, with the start fractions of its hit. Otherwise a hit started a new period. Either
// way the seconds remaining are set at once: its full length, or the length less the count.
void DamagedSetter::On_Created(GameObject* object) {
  const int32_t player = Get_Player_ID(object);
  PlayerCombatState* state = Claim_Combat_State(player);
  float elapsed = 0.0f;
  if (state) {
    if (!Take_Left_Count(*state, elapsed)) {
      const bool restarted = state->InCombat == 1;
      state->InCombat = 1;
      Read_Health_Fraction(object, state->StartHealthFraction);
      Read_Armor_Fraction(object, state->StartArmorFraction);
      if (Combat_Trail_On) Trail_Period_Started(*state, restarted);
    }
    state->Countdown = this;
    // A page before the first tick tells the period's true remainder, not an earlier one.
    state->SecondsRemaining = Seconds_Remaining(Combat_Time_In_Force(), elapsed);
  }
  Player = player;
  State = state;
  Host_Command<Command::Start_Timer>()(object, this, Countdown_Tick_Seconds, Tick_Timer);
  ElapsedTime = elapsed;
}

// One tick: one player id look-up, one timer, no allocation. The next timer is started
// before the end is acted on, so a timer is still pending when the destruction is asked
// for. A countdown that no longer counts its player's period (replaced, taken over,
// killed, or from before a level load) runs its course without touching the player's
// state. The float work comes after the host's player id query and is done before the
// timer's call, so that no float is kept across a call.
void DamagedSetter::On_Timer_Expired(GameObject* object, int32_t number) {
  if (number != Tick_Timer) return;
  const int32_t player = Get_Player_ID(object);
  const float elapsed = Store_As_Float(ElapsedTime, ElapsedTime + Countdown_Tick_Seconds);
  const float combat_time = Combat_Time_In_Force();
  const bool counts = Counts_Period(State, player, this);
  if (counts) State->SecondsRemaining = combat_time - elapsed;
  // Not a number on either side: the period goes on. Volatile, so that it is decided here,
  // not after the call with both floats kept across it.
  const volatile bool ends = combat_time <= elapsed;
  Host_Command<Command::Start_Timer>()(object, this, Countdown_Tick_Seconds, Tick_Timer);
  if (ends) {
    if (counts) End_Period(*State, PeriodEnd::RanOut);
    Request_Destroy(this);
  }
}

// The death of the soldier that carries the period ends it at once; the seconds remaining
// keep their value and no destruction is asked for.
void DamagedSetter::On_Killed(GameObject* object, GameObject*) {
  if (!Counts_Period(State, Get_Player_ID(object), this)) return;
  if (Combat_Trail_On) Trail_Period_Ended(*State, PeriodEnd::Died);
  State->InCombat = 0;
  State->Countdown = nullptr;
  Release_If_Unused(*State);
}

// Every way a countdown stops counting but this one has already named another countdown or
// none, so a countdown still named here went with its soldier: its count waits for the
// player's next soldier, and the gap is counted meanwhile.
DamagedSetter::~DamagedSetter() {
  if (!Counts_Period(State, Player, this)) return;
  Leave_Count(*State, ElapsedTime);
  Count_Gap(*State);
}
