#include "tests/sim/match.h"

#include "tests/sim/chunk_recorder.h"
#include "tests/sim/host_world.h"
#include "tests/sim/object_commands.h"
#include "tests/sim/script_commands.h"
#include "tests/sim/script_slots.h"

namespace sim {

Match::Match(const Exports& plugin) : plugin_(plugin) {
  Install_Script_Commands(table_);
  Install_Object_Commands(table_);
  HostWorld::Instance().Clear();
  Host().Reset(plugin_.Create_Script);
  Host().Add_Host_Own_Script("MDB_SSGM_Block_Refill");
  ChunkRecorder::Instance().Reset();
  data_.Set_Section_Name("C&C_Field.mix");
  plugin_.SSGM_Check_Version(nullptr, info_.bytes);
  plugin_.SSGM_Plugin_Load(extension_.Module(), settings_.bytes, data_.bytes, nullptr, info_.bytes);
  void* location = &table_;
  started_ = plugin_.Set_Script_Commands(&location);
  plugin_.Set_Request_Destroy_Func(reinterpret_cast<void*>(ScriptHost::Destroy_Request_Function()));
}

void Match::Level_Loaded() { plugin_.SSGM_Level_Loaded_Hook(); }

void Match::Finish() {
  if (finished_) return;
  finished_ = true;
  Host().Remove_All_Objects();
  plugin_.SSGM_Plugin_Unload();
}

GameObjectRecord& Match::New_Object() { return *objects_.emplace_back(std::make_unique<GameObjectRecord>()); }

GameObjectRecord& Match::Spawn(int32_t player_id, int32_t team, const std::string& preset, float max_health,
                              float max_armor) {
  GameObjectRecord& soldier = New_Object();
  soldier.IsSoldier = true;
  soldier.IsPlayerSoldier = true;
  soldier.PresetName = preset;
  soldier.Health = soldier.MaxHealth = max_health;
  soldier.Armor = soldier.MaxArmor = max_armor;
  HostWorld& world = HostWorld::Instance();
  soldier.PlayerData = world.Find_Player(player_id);
  if (!soldier.PlayerData) soldier.PlayerData = &world.Add_Player(player_id, team);
  // What the plug-in's object-create hook does for a player soldier.
  Host().Attach(&soldier, "vantor_combat_player", "");
  return soldier;
}

GameObjectRecord& Match::Bot(const std::string& preset) {
  GameObjectRecord& soldier = New_Object();
  soldier.IsSoldier = true;
  soldier.PresetName = preset;
  return soldier;
}

GameObjectRecord& Match::Vehicle() {
  GameObjectRecord& vehicle = New_Object();
  vehicle.IsVehicle = true;
  return vehicle;
}

GameObjectRecord& Match::Thing() { return New_Object(); }

uint32_t Match::Define(const std::string& preset) {
  const uint32_t id = next_definition_id_++;
  HostWorld::Instance().Define(preset, id);
  return id;
}

void Match::Sell(const std::string& preset, int32_t cost_team0, int32_t cost_team1) {
  HostWorld& world = HostWorld::Instance();
  const uint32_t id = Define(preset);
  const int32_t costs[2] = {cost_team0, cost_team1};
  for (int32_t team = 0; team < 2; ++team) {
    // Each character gets its own entry of category 2, after the ones sold before.
    PurchaseListRecord& list = world.Purchase_List(2, team);
    const uint32_t entry = sold_ % 10;
    list.Ids[entry] = id;
    list.Costs[entry] = costs[team];
  }
  ++sold_;
}

void Match::Hit(GameObjectRecord& victim, GameObjectRecord* damager, float health, float armor) {
  const float amount = (victim.Health - health) + (victim.Armor - armor);
  victim.Health = health;
  victim.Armor = armor;
  Host().Damage(&victim, damager, amount);
}

void Match::Kill(GameObjectRecord& victim, GameObjectRecord* killer) {
  victim.Health = 0;
  victim.Armor = 0;
  Host().Kill(&victim, killer);
}

void Match::Refill(GameObjectRecord& soldier, float health, float armor) {
  soldier.Health = health;
  soldier.Armor = armor;
}

void* Match::Attach(GameObjectRecord& object, const char* name, const char* parameters) {
  return Host().Attach(&object, name, parameters);
}

void* Match::Script_On(GameObjectRecord& object, const char* name) {
  for (int32_t i = 0; i < object.ScriptCount; ++i) {
    const char* answered = Call_Slot<const char*>(object.Scripts[i], slot::Get_Script_Name);
    if (answered && std::string(answered) == name) return object.Scripts[i];
  }
  return nullptr;
}

void Match::Advance(double seconds) { Host().Advance(seconds); }

double Match::Now() const { return Host().Now(); }

}  // namespace sim
