#pragma once
#include <cstdint>

#include "scripts/script_imp.h"

// The countdown of one combat period, on the soldier that took the hit. It marks the
// player in combat, takes the start fractions, and counts the period down in 0.01-second
// ticks; the period ends at the first tick whose 32-bit sum of steps reaches the combat
// time in force, which is read afresh at every tick. At the end it clears the player's
// combat state and asks the host to destroy it. The soldier's death clears InCombat.
class DamagedSetter : public ScriptImpClass {
 public:
  void On_Created(GameObject* object) override;
  void On_Killed(GameObject* object, GameObject* killer) override;
  void On_Timer_Expired(GameObject* object, int32_t number) override;

  // Seconds counted since creation, one 0.01 step per tick.
  float ElapsedTime = 0.0f;
  // Set by On_Killed. The host may go on delivering a dead soldier's timers; the countdown
  // then keeps its own course but no longer writes the player's state, which by now may
  // belong to a period that the player's next soldier has started.
  bool Killed = false;
};
