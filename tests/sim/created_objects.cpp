/*
 * Owns every object the simulated host creates, in creation order, and tells the current library's
 * object-create hooks about each one after its setup. Clear hands each object to the script host
 * for removal before freeing them.
 */
#include "tests/sim/created_objects.h"

#include "tests/sim/command_table.h"
#include "tests/sim/extension_library.h"
#include "tests/sim/script_host.h"

namespace sim {

namespace {

constexpr uint32_t Upper_Bytes_Pattern = 0x5A5A5A00;

// Only the low byte carries the answer: 0x5A5A5A01 for a player soldier, 0x5A5A5A00 otherwise or
// for null, so a test of all of EAX sees true either way.
uint32_t __attribute__((cdecl)) Is_Player_Soldier_Command(GameObjectRecord* object) {
  return Upper_Bytes_Pattern | (object && object->IsPlayerSoldier ? 1 : 0);
}

}  // namespace

CreatedObjects& CreatedObjects::Instance() {
  static CreatedObjects objects;
  return objects;
}

GameObjectRecord& CreatedObjects::Create(const std::function<void(GameObjectRecord&)>& setup) {
  GameObjectRecord& object = *objects_.emplace_back(std::make_unique<GameObjectRecord>());
  if (setup) setup(object);
  if (library_) library_->Object_Created(&object);
  return object;
}

GameObjectRecord& CreatedObjects::Create_Player_Soldier(PlayerDataRecord* player) {
  return Create([player](GameObjectRecord& soldier) {
    soldier.IsSoldier = true;
    soldier.IsPlayerSoldier = true;
    soldier.PlayerData = player;
  });
}

void CreatedObjects::Clear() {
  for (const auto& object : objects_) ScriptHost::Instance().Remove_Object(object.get());
  objects_.clear();
}

void Install_Object_Commands(CommandTableRecord& table) {
  table.Set(object_word::Get_Object_ID, reinterpret_cast<const void*>(&Get_Object_ID));
  table.Set(object_word::Is_Player_Soldier, reinterpret_cast<const void*>(&Is_Player_Soldier_Command));
}

}  // namespace sim
