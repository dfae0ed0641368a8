/*
 * Empties the list of live soldier scripts from its newest end, unlinking each script in turn.
 */
#include "guard/soldier_script.h"

SoldierScript* Newest_Live_Soldier = nullptr;

void Forget_Live_Soldiers() {
  while (SoldierScript* script = Newest_Live_Soldier) {
    Newest_Live_Soldier = script->OlderLive;
    // With both links null and the head moved past it, Is_Live_Soldier is false and a later
    // Leave_Live_Soldiers does nothing.
    script->NewerLive = script->OlderLive = nullptr;
    script->State = nullptr;
  }
}
