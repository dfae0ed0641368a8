#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Simulated game objects with the host's layout where the plug-in relies on it, and host
// bytes everywhere else filled with the host pattern (host_pattern.h).
//
// A soldier is a record of its own at another address than its game object, as the host's
// answer to the object's virtual function 17 is: the object's own bytes at the soldier's
// offsets hold the pattern. A vehicle is a game object whose virtual function 10 answers 1.
// Every other virtual function of these objects is a stub that reports a fault when called.
//
// Make objects through HostWorld (host_world.h): New_Player_Soldier(id, team), New_Vehicle(),
// Enter_Vehicle(soldier, vehicle), and so on.
namespace sim {

struct PlayerDataRecord;
struct GameObjectRecord;

struct SoldierRecord {
  static constexpr uint32_t PlayerDataOffset = 2400, VehicleOffset = 2444, VirtualSlots = 32;

  void** VirtualTable;  // no model answers any of them
  uint8_t HostBytes4[PlayerDataOffset - 4];
  PlayerDataRecord* PlayerData;  // the controlling player's data, or null
  uint8_t HostBytes2404[VehicleOffset - 2404];
  GameObjectRecord* Vehicle;  // the game object of the vehicle it sits in, or null on foot
  uint8_t HostBytes2448[64];

  SoldierRecord();
  SoldierRecord(const SoldierRecord&) = delete;
  SoldierRecord& operator=(const SoldierRecord&) = delete;
};
static_assert(offsetof(SoldierRecord, PlayerData) == SoldierRecord::PlayerDataOffset, "player data at 2400");
static_assert(offsetof(SoldierRecord, Vehicle) == SoldierRecord::VehicleOffset, "vehicle at 2444");

struct GameObjectRecord {
  static constexpr uint32_t ScriptsOffset = 1776, ScriptCountOffset = 1784;
  static constexpr uint32_t AsSoldierSlot = 17, IsVehicleSlot = 10, VirtualSlots = 32;
  static constexpr uint32_t HostSize = 2512;  // as large as a soldier's

  void** VirtualTable;  // the host's table of virtual functions for game objects
  uint8_t HostBytes4[ScriptsOffset - 4];
  void** Scripts;  // array of the attached scripts (their addresses), or null
  uint32_t HostWord1780;
  int32_t ScriptCount;
  uint8_t HostBytes1788[HostSize - 1788];  // the rest of the object

  // The simulator's own state, beyond the host layout.
  uint32_t Id;                             // Get_Object_ID answers this; 0 once the host no longer knows the object
  std::unique_ptr<SoldierRecord> Soldier;  // what virtual 17 answers; null for no soldier
  bool IsVehicle = false;                  // what virtual 10 answers
  float Health = 100, MaxHealth = 100, Armor = 100, MaxArmor = 100;
  std::string PresetName;
  int32_t ScriptCapacity = 0;

  GameObjectRecord();
  ~GameObjectRecord();
  GameObjectRecord(const GameObjectRecord&) = delete;
  GameObjectRecord& operator=(const GameObjectRecord&) = delete;

  // Makes the object a soldier (on foot, no player) and answers its soldier record.
  SoldierRecord& Make_Soldier();
  // The object's player data through its soldier, or null.
  PlayerDataRecord* Player() const { return Soldier ? Soldier->PlayerData : nullptr; }
  bool Is_Dead() const { return Id == 0; }
  void Make_Dead() { Id = 0; }

  // Script array bookkeeping, as the host keeps it.
  void Add_Script(void* script);
  bool Remove_Script(void* script);  // false when it was not attached

  // Whether an address is a game object record that exists now.
  static bool Exists(const void* address);
  // Whether an address is a game object that exists and that the host knows (non-zero id).
  static bool Is_Live(const void* address);
};
static_assert(offsetof(GameObjectRecord, Scripts) == GameObjectRecord::ScriptsOffset, "script array at 1776");
static_assert(offsetof(GameObjectRecord, ScriptCount) == GameObjectRecord::ScriptCountOffset, "script count at 1784");

// Host command Get_Object_ID (cdecl): the object's id, 0 for null or a dead object. An
// address that is no game object at all is a fault.
uint32_t __attribute__((cdecl)) Get_Object_ID(GameObjectRecord* object);

}  // namespace sim
