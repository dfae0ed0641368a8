#pragma once
#include <cstdint>

#include "scripts/script_imp.h"

struct PlayerCombatState;

// What the script on a player's soldier is to the rules of a period (guard/combat_period.h):
// a script with its player, his entry, and its place among the live ones, on whose timers
// the gap of another player's left count is counted. vantor_combat_player is the one such
// script; the rules reach it through this class, and through ScriptImpClass for its owner
// and its timers, never through the script's own header.
class SoldierScript : public ScriptImpClass {
 public:
  // The player id of the soldier, taken on creation, and the entry his soldier keeps (null:
  // no player, or no entry free).
  int32_t Player = -1;
  PlayerCombatState* State = nullptr;
  // The live soldier scripts, newest first (Join_Live_Soldiers).
  SoldierScript* NewerLive = nullptr;
  SoldierScript* OlderLive = nullptr;

 protected:
  SoldierScript() noexcept = default;
  // Not virtual: the host destroys a script through slot 0 (scripts/script_imp.h).
  ~SoldierScript() = default;
};

// The live soldier scripts, newest first, or null: a script is among them from its
// On_Created to its destruction.
extern SoldierScript* Newest_Live_Soldier;

// True from Join_Live_Soldiers to Leave_Live_Soldiers.
inline bool Is_Live_Soldier(const SoldierScript& script) { return Newest_Live_Soldier == &script || script.NewerLive; }

// The script goes in at the front of the live ones.
inline void Join_Live_Soldiers(SoldierScript& script) {
  script.OlderLive = Newest_Live_Soldier;
  if (Newest_Live_Soldier) Newest_Live_Soldier->NewerLive = &script;
  Newest_Live_Soldier = &script;
}

// Every script leaves the live ones and lets go of its player's entry, as at stop: none is
// live afterwards, and the destruction of any of them touches no entry.
void Forget_Live_Soldiers();

// The script leaves the live ones (nothing happens to one that never joined).
inline void Leave_Live_Soldiers(SoldierScript& script) {
  if (script.NewerLive) script.NewerLive->OlderLive = script.OlderLive;
  else if (Newest_Live_Soldier == &script) Newest_Live_Soldier = script.OlderLive;
  if (script.OlderLive) script.OlderLive->NewerLive = script.NewerLive;
}
