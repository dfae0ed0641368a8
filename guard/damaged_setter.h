#pragma once
#include <cstdint>

#include "guard/period_countdown.h"

// The countdown of a player's combat period. Attached after a hit from enemy infantry, it
// marks the player in combat, takes the start fractions and counts from zero; attached to
// a new soldier that takes a running period over, it resumes from the period's count and
// takes no fractions (guard/combat_period.h decides which). It counts in 0.01-second
// ticks; the period ends at the first tick whose 32-bit sum of steps reaches the combat
// time in force, which is read afresh at every tick. At the end it ends the player's period
// and asks the host to destroy it. The soldier's death ends the period. Only the countdown
// that the player's entry names writes his state.
class DamagedSetter : public PeriodCountdown {
 public:
  void On_Created(GameObject* object) override;
  void On_Killed(GameObject* object, GameObject* killer) override;
  void On_Timer_Expired(GameObject* object, int32_t number) override;

  // Run by the host through slot 0. A countdown that still counts its player's period goes
  // with a soldier removed without dying: it leaves its count for the player's next soldier.
  ~DamagedSetter();
};
