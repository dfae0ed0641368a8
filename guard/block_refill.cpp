/*
 * Starts a 0.5 s timer on the object at creation and again at each expiry. At each expiry, while
 * the object's player is in combat, health and armor are set back to the fractions last recorded
 * for him.
 */
#include "guard/block_refill.h"

#include "guard/combat_period.h"
#include "guard/combat_state.h"
#include "guard/health_fractions.h"
#include "host/game_object_queries.h"

namespace {
constexpr float Hold_Seconds = 0.5f;
constexpr int32_t Hold_Timer = 1;
}  // namespace

void vantor_block_refill::On_Created(GameObject* object) {
  Host_Command<Command::Start_Timer>()(object, this, Hold_Seconds, Hold_Timer);
}

// Any other timer number changes nothing and starts no timer.
void vantor_block_refill::On_Timer_Expired(GameObject* object, int32_t number) {
  if (number != Hold_Timer) return;
  const PlayerCombatState* state = Find_Combat_State(Get_Player_ID(object));
  if (Is_Held(state)) {
    Apply_Health_Fraction(object, state->HealthFraction);
    Apply_Armor_Fraction(object, state->ArmorFraction);
  }
  // The timer is restarted whether or not he was held, so the check keeps repeating while he is
  // out of combat.
  Host_Command<Command::Start_Timer>()(object, this, Hold_Seconds, Hold_Timer);
}
