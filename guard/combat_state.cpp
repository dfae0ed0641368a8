#include "guard/combat_state.h"

CombatStateTable CombatState = {};
