#pragma once
#include <cstdint>

#include "guard/soldier_script.h"

// On every player soldier. On its creation it holds a player who is in combat and takes
// a free character at the fractions his combat period started with, and pages him; else
// it records the soldier's fractions. It makes sure the soldier carries the framework's
// refill blocker, and has a running combat period of the player taken over onto the new
// soldier. It records the fractions at every hit, and hands the hit to the rules of a
// period (guard/combat_period.h), which start or restart the player's period on one from
// enemy infantry. Its soldier keeps the player's entry of the combat state, and its timer
// may count the gap of another player's left count.
class vantor_combat_player : public SoldierScript {
 public:
  void On_Created(GameObject* object) override;
  void On_Damaged(GameObject* object, GameObject* damager, uint32_t amount) override;
  void On_Timer_Expired(GameObject* object, int32_t number) override;

  // Run by the host through slot 0: the script leaves the live ones, its soldier no longer
  // keeps the player's entry, and the gaps whose timers it carried, which go with it, move
  // to another soldier.
  ~vantor_combat_player();

  // Taken off the player's seconds remaining each time the timer acts; grows by 0.0001.
  // The timer acts once per soldier (its follow-up timer, 123, is ignored), so this is
  // 0.0001 when used: a new soldier of a player in combat takes 0.0001 s off his time, and
  // one whose time has run out is cleared. It is kept as a member because the script's
  // timer has always counted this way, and a switch's time left depends on it.
  float TimerDecrement = 0.0f;
};

static_assert(sizeof(vantor_combat_player) == 48, "the host allocates 48 bytes for each player soldier's script");
