#pragma once
#include <cstdint>

#include "scripts/script_imp.h"

// On every player soldier. On its creation it holds a player who is in combat and takes
// a free character at the fractions his combat period started with, and pages him; else
// it records the soldier's fractions. It makes sure the soldier carries the framework's
// refill blocker. Damage from an enemy soldier on foot starts, or restarts, the player's
// combat period by attaching a fresh countdown.
class vantor_combat_player : public ScriptImpClass {
 public:
  void On_Created(GameObject* object) override;
  void On_Damaged(GameObject* object, GameObject* damager, uint32_t amount) override;
  void On_Timer_Expired(GameObject* object, int32_t number) override;

  // Taken off the player's seconds remaining each time the timer acts; grows by 0.0001.
  float TimerDecrement = 0.0f;
};
