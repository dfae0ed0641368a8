#pragma once
#include <cstdint>

#include "guard/combat_state.h"
#include "scripts/script_imp.h"

// On every player soldier. On its creation it holds a player who is in combat and takes
// a free character at the fractions his combat period started with, and pages him; else
// it records the soldier's fractions. It makes sure the soldier carries the framework's
// refill blocker, and takes a running combat period of the player over onto the new
// soldier. Damage from an enemy soldier on foot starts, or restarts, the player's combat
// period by attaching a fresh countdown.
class vantor_combat_player : public ScriptImpClass {
 public:
  void On_Created(GameObject* object) override;
  void On_Damaged(GameObject* object, GameObject* damager, uint32_t amount) override;
  void On_Timer_Expired(GameObject* object, int32_t number) override;

  // Run by the host through slot 0: the script leaves the list of live ones, and the checks
  // of left counts that it carried, which go with it, move to another soldier.
  ~vantor_combat_player();

  // Taken off the player's seconds remaining each time the timer acts; grows by 0.0001.
  float TimerDecrement = 0.0f;
  // The player id of the soldier, taken on creation.
  int32_t Player = -1;
  // The live combat player scripts, newest first: the soldiers on which a check of left
  // counts can run (Ask_For_Left_Count_Check).
  vantor_combat_player* NewerLive = nullptr;
  vantor_combat_player* OlderLive = nullptr;
  // One bit per player id whose left-count check runs on this script's timer.
  uint32_t CarriedChecks[CombatStateTable::Players / 32] = {};
};

// A countdown of the player went with its soldier and left its count. Starts a timer, one
// tick long, on the newest soldier of another player; when it runs out and the count is
// still left, the period ends. Should that soldier go first, the check moves to another.
// False when there is no such soldier.
bool Ask_For_Left_Count_Check(int32_t player);
