#pragma once
#include <cstdint>
#include <string>

#include "tests/sim/game_object.h"
#include "tests/sim/script_host.h"

// The game side of a simulated match on a server whose plug-in is started: players on two
// teams and their soldiers, vehicles and other objects, purchase lists, hits, deaths, and
// the clock. Objects live in HostWorld, scripts in the ScriptHost.
namespace sim {

// The two orders in which the host may make a character switch, within one moment.
enum class SwitchOrder { NewFirst, OldFirst };

class Match {
 public:
  // A new soldier of the player (added with the team on first use) with the character
  // preset, at full health and armor. The host announces it to the object-create hooks, so
  // the plug-in's hook attaches vantor_combat_player.
  GameObjectRecord& Spawn(int32_t player_id, int32_t team, const std::string& preset = "free",
                          float max_health = 100, float max_armor = 100);
  // The host gives the soldier to another player (added with the team on first use): from
  // now on it answers that player's id.
  static void Give_To(GameObjectRecord& soldier, int32_t player_id, int32_t team);
  // A vehicle, or some other object (a mine, a turret) that no player controls.
  GameObjectRecord& Vehicle();
  GameObjectRecord& Thing();
  static void Enter_Vehicle(GameObjectRecord& soldier, GameObjectRecord& vehicle);

  // The character costs that much on each team's purchase lists; 0 lists it for free.
  void Sell(const std::string& preset, int32_t cost_team0, int32_t cost_team1);
  // The character has a definition but is on no purchase list. (A preset that is neither
  // defined nor sold has no definition at all.)
  uint32_t Define(const std::string& preset);

  // The victim is left with that health and armor by a hit from the damager (may be
  // null); the host then delivers the damage event.
  void Hit(GameObjectRecord& victim, GameObjectRecord* damager, float health, float armor);
  void Kill(GameObjectRecord& victim, GameObjectRecord* killer);
  // Health and armor rise without any damage event (a refill).
  static void Refill(GameObjectRecord& soldier, float health, float armor);
  // The host attaches a script by name, as Attach_Script does; answers the script.
  void* Attach(GameObjectRecord& object, const char* name, const char* parameters = "");
  // The first script of that name on the object, or null.
  static void* Script_On(GameObjectRecord& object, const char* name);
  // The host removes the object: its scripts are detached and destroyed.
  void Remove(GameObjectRecord& object);
  // A character switch as the host makes it: the player's old soldier goes without
  // On_Killed, and his new soldier (with the character preset, at full health and armor) is
  // created in the same moment, before or after. Answers the new soldier.
  GameObjectRecord& Switch(GameObjectRecord& old, SwitchOrder order, const std::string& preset = "free",
                           float max_health = 100, float max_armor = 100);
  // The same switch, with the new soldier created some seconds after the old one's removal,
  // as a server does that makes it a frame or more later; the clock runs in between.
  GameObjectRecord& Switch_Late(GameObjectRecord& old, double delay, const std::string& preset = "free");
  // The player leaves the game: his soldier goes without On_Killed and the host forgets him.
  void Leave(GameObjectRecord& soldier);
  void Advance(double seconds);
  double Now() const;

  static ScriptHost& Host() { return ScriptHost::Instance(); }

 private:
  uint32_t next_definition_id_ = 500;
  uint32_t sold_ = 0;
};

}  // namespace sim
