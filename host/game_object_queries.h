#pragma once
#include <cstdint>

#include "engine/host_object_layout.h"
#include "host/command_table.h"

// Facts about game objects that the host commands do not offer. No query allocates, keeps
// state or reports an error: a missing object or record gives a fixed neutral answer.

using GameObject = void;

// A valid object: the host knows its id. The host command is asked first and accepts null.
inline bool Is_Valid_Object(GameObject* object) { return Host_Command<Command::Get_Object_ID>()(object) != 0 && object; }

// The object as a soldier, or null; the object must be valid.
inline HostSoldier* Object_As_Soldier(GameObject* object) {
  return Call_Host_Virtual<HostSoldier*>(object, HostSlot::GameObject_As_Soldier);
}

// The id of the player controlling the object (a soldier), or -1. Inline, so that the
// countdown's tick asks it without a call.
inline int32_t Get_Player_ID(GameObject* object) {
  constexpr int32_t No_Player = -1;
  if (!Is_Valid_Object(object)) return No_Player;
  HostSoldier* soldier = Object_As_Soldier(object);
  if (!soldier || !soldier->PlayerData) return No_Player;
  return soldier->PlayerData->PlayerId;
}

// The team of the object's player; 0 when the host has no player record for it.
int32_t Get_Player_Team(GameObject* object);
// True when the object is a soldier sitting in a valid vehicle.
bool Is_In_Vehicle(GameObject* object);
// What the preset costs the team: the first place in the team's purchase record and lists
// that holds its definition id; 0 when none does.
int32_t Get_Preset_Cost(const char* preset_name, int32_t team);
// True when a script of that name (in any letter case) is attached to the object.
bool Is_Script_Attached(GameObject* object, const char* script_name);
// Asks the host to destroy every script of that name (in any letter case) on the object.
void Remove_Scripts_Named(GameObject* object, const char* script_name);
