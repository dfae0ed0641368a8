#include "guard/soldier_script.h"

SoldierScript* Newest_Live_Soldier = nullptr;
