#include "guard/object_create_hook.h"

#include "guard/script_names.h"
#include "host/command_table.h"
#include "host/game_object_queries.h"

// The object's validity is asked first: Get_Object_ID takes a null or dead object, while
// the other host commands want a live one.
void Object_Create_Hook(void* /*data*/, GameObject* object) {
  if (!object || Host_Command<Command::Get_Object_ID>()(object) == 0) return;
  if (!Host_Command<Command::Is_Player_Soldier>()(object)) return;
  if (Is_Script_Attached(object, ScriptName::CombatPlayer)) return;
  Host_Command<Command::Attach_Script>()(object, ScriptName::CombatPlayer, "");
}
