/*
 * Keeps the simulated host's world in one singleton: objects, players, definitions and purchase
 * records, each owned through unique_ptr in containers that Clear empties. Most records are made
 * by Patterned, which writes the host pattern into every byte before the caller sets the fields
 * the plug-in reads, so any other field reads as the pattern word. The free routines at the end
 * are the host routines the plug-in calls. They report odd arguments as faults but still answer
 * from the world, and Find_Player_Routine logs each id it is asked for. All definitions share one
 * virtual table in which only the id slot does work.
 */
#include "tests/sim/host_world.h"

#include <algorithm>
#include <cstring>

#include "tests/sim/checked_entry.h"
#include "tests/sim/host_faults.h"
#include "tests/sim/host_pattern.h"

namespace sim {

namespace {

// The address check given to the id slot's stub: only a definition the world holds passes.
bool Accepts_Definition(const void* address) { return HostWorld::Instance().Is_Definition(address); }

uint32_t __attribute__((thiscall)) Definition_Id(DefinitionRecord* self) { return self->Id; }

// Filled once. Every slot is first an unexpected entry named by its index; then the id slot alone
// is replaced by a checked thiscall entry with no stack arguments that answers a word.
void** Definition_Virtual_Table() {
  static void* table[DefinitionRecord::VirtualSlots];
  static bool filled = false;
  if (!filled) {
    for (uint32_t slot = 0; slot < DefinitionRecord::VirtualSlots; ++slot)
      table[slot] = const_cast<void*>(Unexpected_Entry(("definition virtual " + std::to_string(slot)).c_str()));
    table[DefinitionRecord::IdSlot] = const_cast<void*>(
        Checked_Entry({"definition virtual 9 (id)", Convention::Thiscall, 0,
                       reinterpret_cast<const void*>(&Definition_Id), Returns::Word, &Accepts_Definition}));
    filled = true;
  }
  return table;
}

// A record with the pattern in every byte; the caller sets the fields the plug-in reads.
template <class Record>
std::unique_ptr<Record> Patterned() {
  auto record = std::make_unique<Record>();
  Fill_Pattern(record.get(), sizeof(Record));
  return record;
}

// Costs, ids and alternatives start at 0 and every other byte holds the pattern.
std::unique_ptr<PurchaseListRecord> Empty_List() {
  auto list = Patterned<PurchaseListRecord>();
  std::fill(std::begin(list->Costs), std::end(list->Costs), 0);
  std::fill(std::begin(list->Ids), std::end(list->Ids), 0u);
  for (auto& alternatives : list->Alternatives) std::fill(std::begin(alternatives), std::end(alternatives), 0u);
  return list;
}

}  // namespace

HostWorld& HostWorld::Instance() {
  static HostWorld world;
  return world;
}

// The two team purchase records are made anew, not removed, so Team_Purchase always has a record;
// the object observer is kept across Clear.
void HostWorld::Clear() {
  objects_.clear();
  players_.clear();
  player_lookups_.clear();
  definitions_.clear();
  lists_.clear();
  for (auto& record : team_purchase_) {
    record = Patterned<TeamPurchaseRecord>();
    record->Cost = 0;
    record->DefinitionId = 0;
  }
}

// The observer runs only once the object is owned by objects_, so it sees the object at its
// lasting address; the returned reference stays valid until Clear, because each object lives
// behind its own unique_ptr.
GameObjectRecord& HostWorld::Add(std::unique_ptr<GameObjectRecord> object) {
  objects_.push_back(std::move(object));
  GameObjectRecord& added = *objects_.back();
  if (observer_) observer_(added);
  return added;
}

GameObjectRecord& HostWorld::New_Object(const std::string& preset) {
  auto object = std::make_unique<GameObjectRecord>();
  object->PresetName = preset;
  return Add(std::move(object));
}

GameObjectRecord& HostWorld::New_Soldier(const std::string& preset) {
  auto object = std::make_unique<GameObjectRecord>();
  object->PresetName = preset;
  object->Make_Soldier();
  return Add(std::move(object));
}

GameObjectRecord& HostWorld::New_Player_Soldier(int32_t player_id, int32_t team, const std::string& preset) {
  return New_Player_Soldier(player_id, team, preset, 100, 100);
}

GameObjectRecord& HostWorld::New_Player_Soldier(int32_t player_id, int32_t team, const std::string& preset,
                                                float max_health, float max_armor) {
  // Looking the player up first keeps an existing record, so pointers to it stay valid, and only
  // its team changes.
  PlayerDataRecord* player = Find_Player(player_id);
  if (player)
    player->Team = team;
  else
    player = &Add_Player(player_id, team);
  auto object = std::make_unique<GameObjectRecord>();
  object->PresetName = preset;
  // Set before Add, so the observer already sees full health and armor.
  object->Health = object->MaxHealth = max_health;
  object->Armor = object->MaxArmor = max_armor;
  object->Make_Soldier().PlayerData = player;
  return Add(std::move(object));
}

GameObjectRecord& HostWorld::New_Vehicle(const std::string& preset) {
  auto object = std::make_unique<GameObjectRecord>();
  object->PresetName = preset;
  object->IsVehicle = true;
  return Add(std::move(object));
}

void HostWorld::Enter_Vehicle(GameObjectRecord& soldier, GameObjectRecord& vehicle) {
  soldier.Make_Soldier().Vehicle = &vehicle;
}

void HostWorld::Leave_Vehicle(GameObjectRecord& soldier) { soldier.Make_Soldier().Vehicle = nullptr; }

PlayerDataRecord& HostWorld::Add_Player(int32_t id, int32_t team) {
  // For an id already present, operator[] yields the existing slot and its record is replaced by a
  // fresh patterned one.
  auto& player = players_[id];
  player = Patterned<PlayerDataRecord>();
  player->PlayerId = id;
  player->Team = team;
  return *player;
}

void HostWorld::Remove_Player(int32_t id) { players_.erase(id); }

PlayerDataRecord* HostWorld::Find_Player(int32_t id) {
  auto found = players_.find(id);
  return found == players_.end() ? nullptr : found->second.get();
}

// Compares the address with each player's Team field, so only the exact team sub-object of a known
// player passes.
bool HostWorld::Is_Team_Sub_Object(const void* address) const {
  return std::any_of(players_.begin(), players_.end(),
                     [address](const auto& player) { return &player.second->Team == address; });
}

DefinitionRecord& HostWorld::Define(const std::string& preset_name, uint32_t id) {
  auto& definition = definitions_[preset_name];
  // Not patterned: the record has only the table pointer and the id. Defining a name again
  // replaces its record.
  definition = std::make_unique<DefinitionRecord>(DefinitionRecord{Definition_Virtual_Table(), id});
  return *definition;
}

DefinitionRecord* HostWorld::Find_Definition(const std::string& preset_name) {
  auto found = definitions_.find(preset_name);
  return found == definitions_.end() ? nullptr : found->second.get();
}

bool HostWorld::Is_Definition(const void* address) const {
  return std::any_of(definitions_.begin(), definitions_.end(),
                     [address](const auto& definition) { return definition.second.get() == address; });
}

PurchaseListRecord& HostWorld::Purchase_List(int32_t category, int32_t team) {
  // operator[] inserts a null entry for a new key, which is then filled with an empty list.
  auto& list = lists_[{category, team}];
  if (!list) list = Empty_List();
  return *list;
}

// Never creates a list, so the host routine answers null for any list Purchase_List has not made.
PurchaseListRecord* HostWorld::Find_Purchase_List(int32_t category, int32_t team) {
  auto found = lists_.find({category, team});
  return found == lists_.end() ? nullptr : found->second.get();
}

bool Is_Team_Sub_Object(const void* address) { return HostWorld::Instance().Is_Team_Sub_Object(address); }

void* Find_Player_Routine(int32_t player_id) {
  // A player id of -1 is accepted without a fault. An odd id is still logged and still looked up.
  if (player_id < -1) Report_Fault("Find_Player: odd player id " + std::to_string(player_id));
  HostWorld::Instance().Player_Lookups().push_back(player_id);
  return HostWorld::Instance().Find_Player(player_id);
}

// No check here: the stub's ECX check (Is_Team_Sub_Object) stands before this read.
int32_t Get_Player_Value_Routine(int32_t* team_sub_object) { return *team_sub_object; }

void* Find_Definition_Routine(const char* preset_name, int constant_one) {
  // A wrong second argument is only reported, and the lookup goes on.
  if (constant_one != 1) Report_Fault("Find_Definition: second argument " + std::to_string(constant_one) + ", not 1");
  if (!preset_name) {
    Report_Fault("Find_Definition: null preset name");
    return nullptr;
  }
  return HostWorld::Instance().Find_Definition(preset_name);
}

void* Get_Team_Purchase_Entry_Routine(int32_t team) {
  if (team < 0 || team >= HostWorld::Teams) Report_Fault("Get_Team_Purchase_Entry: odd team " + std::to_string(team));
  // An odd team is reported, and Team_Purchase masks it with & 1: team 2 answers record 0 and team
  // -1 answers record 1.
  return &HostWorld::Instance().Team_Purchase(team);
}

void* Get_Purchase_List_Routine(int32_t category, int32_t team) {
  if (category < 0 || category >= HostWorld::Categories || team < 0 || team >= HostWorld::Teams)
    Report_Fault("Get_Purchase_List: odd category " + std::to_string(category) + " or team " + std::to_string(team));
  // Odd arguments are still looked up; since only Purchase_List adds lists, they answer null
  // unless a test made such a list.
  return HostWorld::Instance().Find_Purchase_List(category, team);
}

}  // namespace sim
