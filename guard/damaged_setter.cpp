#include "guard/damaged_setter.h"

#include "guard/combat_period.h"
#include "guard/combat_state.h"
#include "guard/period_end.h"
#include "host/destroy_request.h"
#include "host/game_object_queries.h"

namespace {
constexpr int32_t Tick_Timer = 1;
}  // namespace

void DamagedSetter::On_Created(GameObject* object) {
  const int32_t player = Get_Player_ID(object);
  // A player left without an entry was said and told so at his soldier's creation; a place
  // that has come free since guards him from this countdown on.
  PlayerCombatState* state = Claim_Combat_State(player);
  const float elapsed = state ? Count_Period_On(*state, *this, object) : 0.0f;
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
  const PeriodTick tick = Count_Period_Tick(ElapsedTime);
  const bool counts = Counts_Period(State, player, this);
  if (counts) State->SecondsRemaining = tick.SecondsRemaining;
  // Volatile, so that it is decided here, not after the call with floats kept across it.
  const volatile bool ends = tick.RanOut;
  Host_Command<Command::Start_Timer>()(object, this, Countdown_Tick_Seconds, Tick_Timer);
  if (ends) {
    if (counts) End_Period(*State, PeriodEnd::RanOut);
    Request_Destroy(this);
  }
}

// The death of the soldier that carries the period ends it at once; no destruction is
// asked for.
void DamagedSetter::On_Killed(GameObject* object, GameObject*) {
  if (Counts_Period(State, Get_Player_ID(object), this)) End_Period(*State, PeriodEnd::Died);
}

// Every way a countdown stops counting but this one has already named another countdown or
// none, so a countdown still named here went with its soldier.
DamagedSetter::~DamagedSetter() { Countdown_Gone(*this); }
