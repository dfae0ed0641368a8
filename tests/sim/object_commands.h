#pragma once
#include <cstdint>

// The host commands on a game object's identity, preset, health and armor, answered from
// the simulated object (game_object.h). Each Set_ command logs
// "<object id>: health set to <value>" or "<object id>: armor set to <value>".
namespace sim {

struct CommandTableRecord;
void Install_Object_Commands(CommandTableRecord& table);

namespace object_word {
constexpr uint32_t Get_Object_ID = 27, Get_Preset_Name = 29;
constexpr uint32_t Get_Health = 55, Get_Max_Health = 56, Set_Health = 57;
constexpr uint32_t Get_Armor = 58, Get_Max_Armor = 59, Set_Armor = 60;
}  // namespace object_word

}  // namespace sim
