#include "tests/sim/object_commands.h"

#include <cstdio>
#include <string>

#include "tests/sim/command_table.h"
#include "tests/sim/event_log.h"
#include "tests/sim/game_object.h"

namespace sim {

namespace {

#define CDECL __attribute__((cdecl))

std::string Value_Text(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(value));
  return text;
}

const char* CDECL Get_Preset_Name(GameObjectRecord* object) { return object ? object->PresetName.c_str() : ""; }
float CDECL Get_Health(GameObjectRecord* object) { return object ? object->Health : 0.0f; }
float CDECL Get_Max_Health(GameObjectRecord* object) { return object ? object->MaxHealth : 0.0f; }
float CDECL Get_Armor(GameObjectRecord* object) { return object ? object->Armor : 0.0f; }
float CDECL Get_Max_Armor(GameObjectRecord* object) { return object ? object->MaxArmor : 0.0f; }

void CDECL Set_Health(GameObjectRecord* object, float health) {
  if (!object) return Log("health set on no object");
  object->Health = health;
  Log(std::to_string(object->Id) + ": health set to " + Value_Text(health));
}

void CDECL Set_Armor(GameObjectRecord* object, float armor) {
  if (!object) return Log("armor set on no object");
  object->Armor = armor;
  Log(std::to_string(object->Id) + ": armor set to " + Value_Text(armor));
}

#undef CDECL

template <class F>
const void* Address(F function) {
  return reinterpret_cast<const void*>(function);
}

}  // namespace

void Install_Object_Commands(CommandTableRecord& table) {
  table.Set(object_word::Get_Object_ID, Address(&sim::Get_Object_ID));
  table.Set(object_word::Get_Preset_Name, Address(&Get_Preset_Name));
  table.Set(object_word::Get_Health, Address(&Get_Health));
  table.Set(object_word::Get_Max_Health, Address(&Get_Max_Health));
  table.Set(object_word::Set_Health, Address(&Set_Health));
  table.Set(object_word::Get_Armor, Address(&Get_Armor));
  table.Set(object_word::Get_Max_Armor, Address(&Get_Max_Armor));
  table.Set(object_word::Set_Armor, Address(&Set_Armor));
}

}  // namespace sim
