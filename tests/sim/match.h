#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/sim/command_table.h"
#include "tests/sim/extension_library.h"
#include "tests/sim/framework_records.h"
#include "tests/sim/game_object.h"
#include "tests/sim/loaded_plugin.h"
#include "tests/sim/script_host.h"

// A simulated match on a server with brakewater.dll started: players on two teams, their
// soldiers, vehicles and other objects, purchase lists, hits, deaths and the clock. The
// plug-in must be loaded (LoadedPlugin) before a Match is made; the match removes its
// objects and stops the plug-in in Finish, which must run before the plug-in is unloaded.
namespace sim {

class Match {
 public:
  // Starts the loaded plug-in as the server does: version check, plug-in load with the
  // framework records and the complete extension library, the command table, the
  // destroy-request function. Answers whether Set_Script_Commands accepted the table.
  explicit Match(const Exports& plugin);
  bool Started() const { return started_; }
  Match(const Match&) = delete;
  Match& operator=(const Match&) = delete;

  // The server's level-loaded notification.
  void Level_Loaded();
  // Removes every object (the host destroys their scripts), then stops the plug-in.
  void Finish();

  // A new soldier for the player (made on first use with that team), with the character
  // preset, at full health and armor, as the game creates it: the plug-in's object-create
  // hook sees it.
  GameObjectRecord& Spawn(int32_t player_id, int32_t team, const std::string& preset = "free",
                          float max_health = 100, float max_armor = 100);
  // A soldier that no player controls, a vehicle, or some other object (a mine, a turret).
  GameObjectRecord& Bot(const std::string& preset = "bot");
  GameObjectRecord& Vehicle();
  GameObjectRecord& Thing();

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
  // The host attaches a script by name, as Attach_Script does.
  void* Attach(GameObjectRecord& object, const char* name, const char* parameters = "");
  // The script of that name on the object (the first one), or null.
  static void* Script_On(GameObjectRecord& object, const char* name);
  void Advance(double seconds);
  double Now() const;

  static ScriptHost& Host() { return ScriptHost::Instance(); }

 private:
  GameObjectRecord& New_Object();

  const Exports& plugin_;
  ExtensionLibrary extension_{FakeExtension::Complete};
  PluginInfoRecord info_;
  FrameworkSettingsRecord settings_;
  FrameworkDataRecord data_;
  CommandTableRecord table_;
  std::vector<std::unique_ptr<GameObjectRecord>> objects_;
  uint32_t next_definition_id_ = 500;
  uint32_t sold_ = 0;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace sim
