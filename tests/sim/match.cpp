/*
 * Drives a simulated match through two singletons: HostWorld holds the players, soldiers,
 * vehicles, definitions and purchase lists, and ScriptHost delivers hits, deaths, removals and the
 * passing of time to the scripts on those objects. Hit and Kill first write the new health and
 * armor into the object's record and then have the host deliver the event, so a script that reads
 * the object during the event sees the values after the blow. Match keeps two counters of its own:
 * the next definition id and how many characters have been sold.
 */
#include "tests/sim/match.h"

#include "tests/sim/host_world.h"
#include "tests/sim/script_slots.h"

namespace sim {

namespace {
// Every sold character goes into this one purchase-list category, on both teams.
constexpr int32_t Sold_Category = 2;
}

GameObjectRecord& Match::Spawn(int32_t player_id, int32_t team, const std::string& preset, float max_health,
                              float max_armor) {
  return HostWorld::Instance().New_Player_Soldier(player_id, team, preset, max_health, max_armor);
}

void Match::Give_To(GameObjectRecord& soldier, int32_t player_id, int32_t team) {
  HostWorld& world = HostWorld::Instance();
  PlayerDataRecord* player = world.Find_Player(player_id);
  // A player already known keeps the record he has, team included, so the team argument counts
  // only for a player added here.
  soldier.Soldier->PlayerData = player ? player : &world.Add_Player(player_id, team);
}

GameObjectRecord& Match::Vehicle() { return HostWorld::Instance().New_Vehicle("tank"); }

GameObjectRecord& Match::Thing() { return HostWorld::Instance().New_Object("mine"); }

void Match::Enter_Vehicle(GameObjectRecord& soldier, GameObjectRecord& vehicle) {
  HostWorld::Enter_Vehicle(soldier, vehicle);
}

uint32_t Match::Define(const std::string& preset) {
  // Each call takes a fresh id, even for a preset defined before, so the same preset defined twice
  // gets two ids.
  const uint32_t id = next_definition_id_++;
  HostWorld::Instance().Define(preset, id);
  return id;
}

void Match::Sell(const std::string& preset, int32_t cost_team0, int32_t cost_team1) {
  const uint32_t id = Define(preset);
  const int32_t costs[HostWorld::Teams] = {cost_team0, cost_team1};
  // Each character gets its own entry of one category, after the ones sold before.
  const uint32_t entry = sold_++ % PurchaseListRecord::Entries;
  for (int32_t team = 0; team < HostWorld::Teams; ++team) {
    PurchaseListRecord& list = HostWorld::Instance().Purchase_List(Sold_Category, team);
    list.Ids[entry] = id;
    list.Costs[entry] = costs[team];
  }
}

void Match::Hit(GameObjectRecord& victim, GameObjectRecord* damager, float health, float armor) {
  // The amount is what the hit took from both: from 100 health and 50 armor down to 80 and 0 it is
  // 20 + 50 = 70. Values above the old ones give a negative amount.
  const float amount = (victim.Health - health) + (victim.Armor - armor);
  victim.Health = health;
  victim.Armor = armor;
  // The record already holds the new values when the host delivers the damage to the victim's
  // scripts.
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
    // The name comes from each script's own Get_Script_Name slot. A null answer never matches, and
    // the first match in the object's order wins.
    const char* answered = Call_Slot<const char*>(object.Scripts[i], slot::Get_Script_Name);
    if (answered && std::string(answered) == name) return object.Scripts[i];
  }
  return nullptr;
}

void Match::Remove(GameObjectRecord& object) { Host().Remove_Object(&object); }

GameObjectRecord& Match::Switch(GameObjectRecord& old, SwitchOrder order, const std::string& preset,
                               float max_health, float max_armor) {
  const PlayerDataRecord* player = old.Player();
  // Read before any removal, so the new soldier goes to the same player and team in either order.
  // The old object must be a player's soldier, since player is used without a check.
  const int32_t id = player->PlayerId, team = player->Team;
  if (order == SwitchOrder::OldFirst) Remove(old);
  GameObjectRecord& fresh = Spawn(id, team, preset, max_health, max_armor);
  // With NewFirst the new soldier already exists while the old one is detached and destroyed.
  if (order == SwitchOrder::NewFirst) Remove(old);
  return fresh;
}

GameObjectRecord& Match::Switch_Late(GameObjectRecord& old, double delay, const std::string& preset) {
  const PlayerDataRecord* player = old.Player();
  const int32_t id = player->PlayerId, team = player->Team;
  Remove(old);
  // Timers falling due in the delay fire while the player has no soldier at all.
  Advance(delay);
  return Spawn(id, team, preset);
}

void Match::Leave(GameObjectRecord& soldier) {
  // The id is read before the soldier goes, and the player is forgotten only after its scripts
  // were detached and destroyed.
  const int32_t id = soldier.Player()->PlayerId;
  Remove(soldier);
  HostWorld::Instance().Remove_Player(id);
}

void Match::Advance(double seconds) { Host().Advance(seconds); }

double Match::Now() const { return Host().Now(); }

}  // namespace sim
