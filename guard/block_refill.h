#pragma once
#include <cstdint>

#include "scripts/script_imp.h"

// Offered to the host by name; the plug-in never attaches it itself. Every 0.5 seconds,
// while its player is in combat, it sets health and armor back to the fractions recorded
// last for him, which undoes any rise that no damage event followed.
class vantor_block_refill : public ScriptImpClass {
 public:
  void On_Created(GameObject* object) override;
  void On_Timer_Expired(GameObject* object, int32_t number) override;
};
