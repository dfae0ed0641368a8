#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/sim/game_object.h"

// The simulated host's game objects, players, object definitions and purchase lists, with
// the host's layout where the plug-in reads them and the host pattern (host_pattern.h) in
// every other byte, and the host routines that find them.
namespace sim {

// A player: the same record serves as a soldier's player data and as what Find_Player answers.
struct PlayerDataRecord {
  static constexpr uint32_t PlayerIdOffset = 1884, TeamSubObjectOffset = 1900;
  uint8_t Host0[PlayerIdOffset];
  int32_t PlayerId;
  uint8_t Host1888[TeamSubObjectOffset - 1888];
  int32_t Team;  // the sub-object on which Get_Player_Value answers the team
  uint8_t Host1904[64];
};
static_assert(offsetof(PlayerDataRecord, PlayerId) == PlayerDataRecord::PlayerIdOffset, "player id at 1884");
static_assert(offsetof(PlayerDataRecord, Team) == PlayerDataRecord::TeamSubObjectOffset, "team sub-object at 1900");

struct DefinitionRecord {
  static constexpr uint32_t IdSlot = 9, VirtualSlots = 16;
  void** VirtualTable;
  uint32_t Id;  // the simulator's: what virtual 9 answers
};

struct TeamPurchaseRecord {
  static constexpr uint32_t CostOffset = 80, DefinitionIdOffset = 84;
  uint8_t Host0[CostOffset];
  int32_t Cost;
  uint32_t DefinitionId;
  uint8_t Host88[32];
};
static_assert(offsetof(TeamPurchaseRecord, DefinitionId) == TeamPurchaseRecord::DefinitionIdOffset, "id at 84");

struct PurchaseListRecord {
  static constexpr uint32_t CostsOffset = 36, IdsOffset = 76, AlternativesOffset = 196;
  static constexpr int32_t Entries = 10, AlternativesPerEntry = 3;
  uint8_t Host0[CostsOffset];
  int32_t Costs[Entries];
  uint32_t Ids[Entries];
  uint8_t Host116[AlternativesOffset - 116];
  uint32_t Alternatives[Entries][AlternativesPerEntry];
  uint8_t Host316[32];
};
static_assert(offsetof(PurchaseListRecord, Costs) == PurchaseListRecord::CostsOffset, "costs at 36");
static_assert(offsetof(PurchaseListRecord, Ids) == PurchaseListRecord::IdsOffset, "ids at 76");
static_assert(offsetof(PurchaseListRecord, Alternatives) == PurchaseListRecord::AlternativesOffset, "at 196");

// Everything the host knows about objects, players and purchases. Host bytes carry the
// pattern; the fields the plug-in reads start at 0 (ids, costs) or null.
class HostWorld {
 public:
  static constexpr int32_t Categories = 5, Teams = 2;

  static HostWorld& Instance();
  // Forgets every object, player, definition and list. Scripts must be gone from the
  // objects first (ScriptHost::Remove_All_Objects).
  void Clear();

  // Game objects, owned by the world until Clear(). Every one is passed to the object
  // observer (if set) once it is complete, as the host announces each new object.
  GameObjectRecord& New_Object(const std::string& preset = "");
  GameObjectRecord& New_Soldier(const std::string& preset = "");  // no player controls it
  // A soldier controlled by player_id, who is added with the team, or moved to it.
  GameObjectRecord& New_Player_Soldier(int32_t player_id, int32_t team, const std::string& preset = "");
  // The same, at full health and armor of the given maxima from the moment it is announced.
  GameObjectRecord& New_Player_Soldier(int32_t player_id, int32_t team, const std::string& preset, float max_health,
                                       float max_armor);
  GameObjectRecord& New_Vehicle(const std::string& preset = "");
  static void Enter_Vehicle(GameObjectRecord& soldier, GameObjectRecord& vehicle);
  static void Leave_Vehicle(GameObjectRecord& soldier);
  // Called with every object the world makes (for the extension library's object-create hooks).
  void Set_Object_Observer(std::function<void(GameObjectRecord&)> observer) { observer_ = std::move(observer); }

  PlayerDataRecord& Add_Player(int32_t id, int32_t team);
  void Remove_Player(int32_t id);
  PlayerDataRecord* Find_Player(int32_t id);
  // The ids that the plug-in asked of the host's Find_Player routine, in order, since Clear().
  std::vector<int32_t>& Player_Lookups() { return player_lookups_; }
  // Whether an address is the team sub-object of a player the host knows.
  bool Is_Team_Sub_Object(const void* address) const;

  // A preset's definition; Find_Definition answers it for this exact name.
  DefinitionRecord& Define(const std::string& preset_name, uint32_t id);
  DefinitionRecord* Find_Definition(const std::string& preset_name);
  bool Is_Definition(const void* address) const;

  TeamPurchaseRecord& Team_Purchase(int32_t team) { return *team_purchase_[team & 1]; }
  // The list of a category for a team, made on first use; absent until then.
  PurchaseListRecord& Purchase_List(int32_t category, int32_t team);
  PurchaseListRecord* Find_Purchase_List(int32_t category, int32_t team);

 private:
  HostWorld() { Clear(); }
  GameObjectRecord& Add(std::unique_ptr<GameObjectRecord> object);

  std::vector<std::unique_ptr<GameObjectRecord>> objects_;
  std::function<void(GameObjectRecord&)> observer_;
  std::map<int32_t, std::unique_ptr<PlayerDataRecord>> players_;
  std::vector<int32_t> player_lookups_;
  std::map<std::string, std::unique_ptr<DefinitionRecord>> definitions_;
  std::unique_ptr<TeamPurchaseRecord> team_purchase_[Teams];
  std::map<std::pair<int32_t, int32_t>, std::unique_ptr<PurchaseListRecord>> lists_;
};

// The host routines over the world, placed at each build's addresses by Install_Build.
// Odd arguments (a player id below -1, a team outside 0..1, a category outside 0..4,
// a null preset name, a second argument of Find_Definition other than 1) are faults.
void* __attribute__((cdecl)) Find_Player_Routine(int32_t player_id);
int32_t __attribute__((thiscall)) Get_Player_Value_Routine(int32_t* team_sub_object);
void* __attribute__((cdecl)) Find_Definition_Routine(const char* preset_name, int constant_one);
void* __attribute__((cdecl)) Get_Team_Purchase_Entry_Routine(int32_t team);
void* __attribute__((cdecl)) Get_Purchase_List_Routine(int32_t category, int32_t team);
// ECX check of Get_Player_Value: a known player's team sub-object.
bool Is_Team_Sub_Object(const void* address);

}  // namespace sim
