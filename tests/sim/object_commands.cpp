/*
 * Answers the host's object commands from the simulated game-object records. Each command first
 * checks that its argument is a live game object; when it is not, it reports a fault and answers a
 * neutral value (an empty name, 0, or false). The setters also reject amounts that are not finite
 * or are below zero, and log the value they set. Install_Object_Commands enters each function into
 * a command table under its word, with its name, convention, argument count and, for the float
 * getters, a float return.
 */
#include "tests/sim/object_commands.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/sim/command_table.h"
#include "tests/sim/event_log.h"
#include "tests/sim/game_object.h"
#include "tests/sim/host_faults.h"
#include "tests/sim/host_pattern.h"

namespace sim {

namespace {

// Every command here is cdecl, matching the Convention::Cdecl with which it is installed.
#define CDECL __attribute__((cdecl))

// The object, when it is a live game object; otherwise a fault and null.
GameObjectRecord* Live(GameObjectRecord* object, const char* command) {
  // Null, dead and foreign pointers all fail this check and give a fault.
  if (GameObjectRecord::Is_Live(object)) return object;
  char text[128];
  std::snprintf(text, sizeof text, "%s: %p is no live game object", command, static_cast<void*>(object));
  Report_Fault(text);
  return nullptr;
}

bool Valid_Amount(float value, const char* command) {
  // NaN and both infinities fail isfinite; minus zero passes, as -0 >= 0 holds.
  if (std::isfinite(value) && value >= 0) return true;
  Report_Fault(std::string(command) + ": odd value " + std::to_string(value));
  return false;
}

const char* CDECL Get_Preset_Name(GameObjectRecord* object) {
  object = Live(object, "Get_Preset_Name");
  // The answer points into the record's PresetName, so it stays good only while that string is
  // unchanged.
  return object ? object->PresetName.c_str() : "";
}
float CDECL Get_Health(GameObjectRecord* object) { return (object = Live(object, "Get_Health")) ? object->Health : 0; }
float CDECL Get_Max_Health(GameObjectRecord* object) {
  return (object = Live(object, "Get_Max_Health")) ? object->MaxHealth : 0;
}
// "<object id>: <quantity> set to <value>"
void Log_Set(const GameObjectRecord& object, const char* quantity, float value) {
  char text[32];
  // %g prints 100 as "100" and 37.5 as "37.5".
  std::snprintf(text, sizeof text, "%g", double(value));
  Log(std::to_string(object.Id) + ": " + quantity + " set to " + text);
}

void CDECL Set_Health(GameObjectRecord* object, float health) {
  // On either failure the object keeps its health and nothing is logged.
  if (!(object = Live(object, "Set_Health")) || !Valid_Amount(health, "Set_Health")) return;
  object->Health = health;
  Log_Set(*object, "health", health);
}
float CDECL Get_Armor(GameObjectRecord* object) { return (object = Live(object, "Get_Armor")) ? object->Armor : 0; }
float CDECL Get_Max_Armor(GameObjectRecord* object) {
  return (object = Live(object, "Get_Max_Armor")) ? object->MaxArmor : 0;
}
void CDECL Set_Armor(GameObjectRecord* object, float armor) {
  if (!(object = Live(object, "Set_Armor")) || !Valid_Amount(armor, "Set_Armor")) return;
  object->Armor = armor;
  Log_Set(*object, "armor", armor);
}
// The host's answer is a bool in the low byte; the upper bytes carry the pattern, which a
// reader of the whole word would take for true.
uint32_t CDECL Is_Player_Soldier(GameObjectRecord* object) {
  const bool is = (object = Live(object, "Is_Player_Soldier")) && object->Player() != nullptr;
  // Only the low byte answers: with a pattern word of 0xA5A5A5A5, a soldier gives 0xA5A5A501 and
  // anything else 0xA5A5A500.
  return (Pattern_Word() & ~0xFFu) | (is ? 1u : 0u);
}

#undef CDECL

template <class F>
const void* Code(F function) {
  return reinterpret_cast<const void*>(function);
}

}  // namespace

void Install_Object_Commands(CommandTableRecord& table) {
  using C = Convention;
  Install_Command(table, object_word::Get_Object_ID, {"Get_Object_ID", C::Cdecl, 1, Code(&Get_Object_ID)});
  Install_Command(table, object_word::Get_Preset_Name, {"Get_Preset_Name", C::Cdecl, 1, Code(&Get_Preset_Name)});
  // The getters of health and armor are installed with Returns::Float; the other commands take the
  // default.
  Install_Command(table, object_word::Get_Health, {"Get_Health", C::Cdecl, 1, Code(&Get_Health), Returns::Float});
  Install_Command(table, object_word::Get_Max_Health,
                  {"Get_Max_Health", C::Cdecl, 1, Code(&Get_Max_Health), Returns::Float});
  // Two arguments: the object and the new value.
  Install_Command(table, object_word::Set_Health, {"Set_Health", C::Cdecl, 2, Code(&Set_Health)});
  Install_Command(table, object_word::Get_Armor, {"Get_Armor", C::Cdecl, 1, Code(&Get_Armor), Returns::Float});
  Install_Command(table, object_word::Get_Max_Armor,
                  {"Get_Max_Armor", C::Cdecl, 1, Code(&Get_Max_Armor), Returns::Float});
  Install_Command(table, object_word::Set_Armor, {"Set_Armor", C::Cdecl, 2, Code(&Set_Armor)});
  Install_Command(table, object_word::Is_Player_Soldier, {"Is_Player_Soldier", C::Cdecl, 1, Code(&Is_Player_Soldier)});
}

}  // namespace sim
