#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/sim/game_object.h"

// Prints a simulated match as a readable timeline. After each scripted step it reads the
// host's log for what the plug-in did (countdowns started and ended, pages, health and
// armor set) and prints every player's soldier: health, armor, and the combat state as
// the host sees it through those effects (in combat from a countdown's start until it
// ends or the soldier dies; seconds left from its ticks, which go on across switches).
namespace demo {

class Timeline {
 public:
  explicit Timeline(float combat_time) : combat_time_(combat_time) {}

  // A level load: the period in force is now `seconds`, and every combat period has ended.
  void Level_Loaded(float seconds);
  // A player's current soldier, shown under the player's name from now on.
  void Player_Soldier(const std::string& name, int32_t player_id, sim::GameObjectRecord& soldier);
  void Name_Object(const sim::GameObjectRecord& object, const std::string& name);

  // Prints what the plug-in did while time passed since the last step, each at the time
  // of the timer that made it happen.
  void Passed(double since);
  // Prints the step at the simulated time, what the plug-in did in it, and the players' state.
  void Step(double now, const std::string& what);

 private:
  struct Player {
    std::string name;
    sim::GameObjectRecord* soldier = nullptr;
    bool in_combat = false;
    uint32_t countdown_soldier = 0;  // the soldier whose countdown runs the period
    int ticks = 0;
    bool count_left = false;  // his soldier went; the gap is counted on another soldier's timer
  };

  struct Reaction {
    double time;
    std::string line;
  };
  // What the plug-in did since the log was last read; events before any timer count as
  // happening at `now`.
  std::vector<Reaction> Read_Log(double now);
  Player* Player_Of(uint32_t object_id);
  std::string Name_Of(uint32_t object_id) const;
  // previous: the host's event before this one, console commands left out, since a page
  // may come between a countdown's last tick and its request to go.
  std::string Describe(const std::string& event, const std::string& previous);

  float combat_time_;
  size_t log_read_ = 0;
  std::vector<Player> players_;                    // in order of first appearance
  std::map<int32_t, size_t> player_index_;         // player id -> players_
  std::map<uint32_t, int32_t> soldier_player_;     // soldier id -> player id
  std::map<uint32_t, std::string> object_names_;   // other objects
  std::map<uint32_t, float> known_health_, known_armor_;  // by soldier id, as last shown or set
  std::string last_combat_player_event_;  // what the latest event of a vantor_combat_player was
  std::string last_script_event_;         // the latest event other than a console command
};

}  // namespace demo
