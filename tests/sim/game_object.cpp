/*
 * Builds the simulated game objects and soldiers, keeps a registry of the game object records that
 * exist now, and answers the host command Get_Object_ID from it. Each record fills its bytes with
 * the host pattern and points at a shared table of checked virtual entries, filled once on first
 * use. In the game object table only slots 17 and 10 lead to models; every other slot, and every
 * soldier slot, reports an unexpected call. The models and Get_Object_ID check addresses against
 * the registry, so the constructor adds each record and the destructor takes it out.
 */
#include "tests/sim/game_object.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "tests/sim/checked_entry.h"
#include "tests/sim/host_faults.h"
#include "tests/sim/host_pattern.h"

namespace sim {

namespace {

// A function-local static exists before the first record is made, whatever the order of static
// initialization.
std::set<const void*>& Existing() {
  static std::set<const void*> objects;
  return objects;
}

bool Accepts_Game_Object(const void* object) { return GameObjectRecord::Exists(object); }

// The checked entry passes the object as this; the answer is the soldier record's address, or null
// when the object has none.
void* __attribute__((thiscall)) As_Soldier(GameObjectRecord* self) { return self->Soldier.get(); }
int32_t __attribute__((thiscall)) Is_Vehicle(GameObjectRecord* self) { return self->IsVehicle ? 1 : 0; }

// A table of checked entries: the given models at their slots, every other slot a stub
// that reports "unexpected call of <kind> virtual <slot>".
template <uint32_t Slots>
void Fill_Unexpected(void* (&table)[Slots], const char* kind) {
  // Each stub is named by kind and slot, for example slot 3 of a soldier becomes "soldier virtual
  // 3".
  for (uint32_t slot = 0; slot < Slots; ++slot) {
    const std::string name = std::string(kind) + " virtual " + std::to_string(slot);
    table[slot] = const_cast<void*>(Unexpected_Entry(name.c_str()));
  }
}

void** Game_Object_Virtual_Table() {
  static void* table[GameObjectRecord::VirtualSlots];
  static bool filled = false;
  // The entries are made only on the first call; every later record shares the same table.
  if (!filled) {
    Fill_Unexpected(table, "game object");
    table[GameObjectRecord::AsSoldierSlot] = const_cast<void*>(
        Checked_Entry({"game object virtual 17 (as soldier)", Convention::Thiscall, 0,
                       reinterpret_cast<const void*>(&As_Soldier), Returns::Word, &Accepts_Game_Object}));
    table[GameObjectRecord::IsVehicleSlot] = const_cast<void*>(
        Checked_Entry({"game object virtual 10 (is vehicle)", Convention::Thiscall, 0,
                       reinterpret_cast<const void*>(&Is_Vehicle), Returns::Word, &Accepts_Game_Object}));
    filled = true;
  }
  return table;
}

void** Soldier_Virtual_Table() {
  static void* table[SoldierRecord::VirtualSlots];
  static bool filled = false;
  if (!filled) {
    Fill_Unexpected(table, "soldier");
    filled = true;
  }
  return table;
}

// Ids start at 1000 and only grow, so a new object never gets 0, the value that marks it dead.
uint32_t Next_Id = 1000;

}  // namespace

SoldierRecord::SoldierRecord() {
  Fill_Pattern(this, sizeof *this);
  VirtualTable = Soldier_Virtual_Table();
  PlayerData = nullptr;
  Vehicle = nullptr;
}

GameObjectRecord::GameObjectRecord() {
  // Only the HostSize host bytes are patterned. Id, Soldier, PresetName and the other members
  // after them are already initialized, and overwriting them would break the unique_ptr and the
  // string.
  Fill_Pattern(this, HostSize);
  VirtualTable = Game_Object_Virtual_Table();
  // A null array with count 0 and ScriptCapacity 0 lets the first Add_Script allocate.
  Scripts = nullptr;
  ScriptCount = 0;
  Id = Next_Id++;
  Existing().insert(this);
}

GameObjectRecord::~GameObjectRecord() {
  Existing().erase(this);
  // The array came from new[] in Add_Script; deleting null is harmless for an object that never
  // had a script.
  delete[] Scripts;
}

SoldierRecord& GameObjectRecord::Make_Soldier() {
  if (!Soldier) Soldier = std::make_unique<SoldierRecord>();
  return *Soldier;
}

void GameObjectRecord::Add_Script(void* script) {
  if (ScriptCount == ScriptCapacity) {
    // Capacity grows 0, 4, 8, 16; the old addresses are copied over before the old array is freed.
    ScriptCapacity = ScriptCapacity ? ScriptCapacity * 2 : 4;
    void** grown = new void*[ScriptCapacity];
    std::copy(Scripts, Scripts + ScriptCount, grown);
    delete[] Scripts;
    Scripts = grown;
  }
  Scripts[ScriptCount++] = script;
}

bool GameObjectRecord::Remove_Script(void* script) {
  void** end = Scripts + ScriptCount;
  void** at = std::find(Scripts, end, script);
  if (at == end) return false;
  // Shifting the later entries down keeps the order of the rest, and only the first match is
  // removed.
  std::copy(at + 1, end, at);
  --ScriptCount;
  return true;
}

bool GameObjectRecord::Exists(const void* address) { return Existing().count(address) != 0; }

// Is_Dead reads the record only after Exists has shown the address is one.
bool GameObjectRecord::Is_Live(const void* address) {
  return Exists(address) && !static_cast<const GameObjectRecord*>(address)->Is_Dead();
}

uint32_t Get_Object_ID(GameObjectRecord* object) {
  // Null answers 0 without a fault. An address not in the registry is reported and answers 0. A
  // dead object answers its Id, which is 0.
  if (!object) return 0;
  if (!GameObjectRecord::Exists(object)) {
    char text[96];
    std::snprintf(text, sizeof text, "Get_Object_ID: %p is no game object", static_cast<void*>(object));
    Report_Fault(text);
    return 0;
  }
  return object->Id;
}

}  // namespace sim
