#include "guard/damaged_setter.h"

#include "engine/game_object_queries.h"
#include "guard/combat_state.h"
#include "guard/combat_time.h"
#include "guard/health_fractions.h"
#include "host/destroy_request.h"

namespace {
constexpr float Tick_Seconds = 0.01f;
constexpr int32_t Tick_Timer = 1;
}  // namespace

void DamagedSetter::On_Created(GameObject* object) {
  const int32_t player = Get_Player_ID(object);
  if (Is_Combat_State_Index(player)) {
    CombatState.InCombat[player] = 1;
    Read_Health_Fraction(object, CombatState.StartHealthFraction[player]);
    Read_Armor_Fraction(object, CombatState.StartArmorFraction[player]);
  }
  Host_Command<Command::Start_Timer>()(object, this, Tick_Seconds, Tick_Timer);
  ElapsedTime = 0.0f;
}

// One tick: one player id look-up, one timer, no allocation. The next timer is started
// before the end test, so a timer is still pending when the destruction is asked for.
void DamagedSetter::On_Timer_Expired(GameObject* object, int32_t number) {
  if (number != Tick_Timer) return;
  ElapsedTime = As_Stored_Float(ElapsedTime + Tick_Seconds);
  const float combat_time = Combat_Time_In_Force();
  const int32_t player = Killed ? -1 : Get_Player_ID(object);
  const bool writes_state = Is_Combat_State_Index(player);
  if (writes_state) CombatState.SecondsRemaining[player] = combat_time - ElapsedTime;
  Host_Command<Command::Start_Timer>()(object, this, Tick_Seconds, Tick_Timer);
  if (combat_time <= ElapsedTime) {  // not a number on either side: the period goes on
    if (writes_state) {
      CombatState.SecondsRemaining[player] = 0.0f;
      CombatState.InCombat[player] = 0;
    }
    Request_Destroy(this);
  }
}

// The player leaves combat at once; the seconds remaining keep their value and no
// destruction is asked for.
void DamagedSetter::On_Killed(GameObject* object, GameObject*) {
  const int32_t player = Get_Player_ID(object);
  if (Is_Combat_State_Index(player)) CombatState.InCombat[player] = 0;
  Killed = true;
}
