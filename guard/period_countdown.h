#pragma once
#include <cstdint>

#include "scripts/script_imp.h"

struct PlayerCombatState;

// What a countdown of a combat period is to the rules of a period (guard/combat_period.h):
// a script with its count, its player and his entry. DamagedSetter is the one countdown;
// the rules reach it through this class, and through ScriptImpClass for its owner and its
// destroy request, never through the script's own header.
class PeriodCountdown : public ScriptImpClass {
 public:
  // Seconds of the period counted so far, one 0.01 step per tick.
  float ElapsedTime = 0.0f;
  // The player id of the soldier it was attached to, and his entry of the combat state; the
  // destructor asks the host nothing.
  int32_t Player = -1;
  PlayerCombatState* State = nullptr;

 protected:
  PeriodCountdown() noexcept = default;
  // Not virtual: the host destroys a script through slot 0 (scripts/script_imp.h).
  ~PeriodCountdown() = default;
};

static_assert(sizeof(PeriodCountdown) == 40, "a countdown is 40 bytes: the host allocates one at every restart");
