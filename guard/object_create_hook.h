#pragma once
#include <cstddef>

#include "engine/host_calling.h"

using GameObject = void;

// Called by the extension library for every game object the host creates: gives a valid
// player soldier the script "vantor_combat_player" (with an empty parameter text) unless a
// script of that name, in any letter case, is attached already. data is ignored.
void HOST_CDECL Object_Create_Hook(void* data, GameObject* object);

// The two-word record that registers the hook with the extension library, which keeps
// its address: it must stay valid while the hook is registered.
struct ObjectCreateHookRecord {
  void(HOST_CDECL* Callback)(void* data, GameObject* object);
  void* Data;
};
static_assert(offsetof(ObjectCreateHookRecord, Callback) == 0, "callback in the first word");
static_assert(offsetof(ObjectCreateHookRecord, Data) == 4, "data in the second word");
static_assert(sizeof(ObjectCreateHookRecord) == 8, "two 32-bit words");
