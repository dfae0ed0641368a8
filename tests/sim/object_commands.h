#pragma once
#include <cstdint>

// The host commands about game objects, answered from the simulated objects
// (game_object.h): ids, preset names, health and armor, and whether an object is a
// player's soldier. Get_Object_ID takes null and dead objects; every other command wants a
// live game object, and a value that is not a finite number of at least 0 is a fault.
// Set_Health and Set_Armor log "<object id>: health set to <value>" or "... armor set to ...".
namespace sim {

namespace object_word {
constexpr uint32_t Get_Object_ID = 27, Get_Preset_Name = 29, Get_Health = 55, Get_Max_Health = 56, Set_Health = 57,
                   Get_Armor = 58, Get_Max_Armor = 59, Set_Armor = 60, Is_Player_Soldier = 70;
}

struct CommandTableRecord;
// Puts the object commands into a command table, each behind its checking stub.
void Install_Object_Commands(CommandTableRecord& table);

}  // namespace sim
