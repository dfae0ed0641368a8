#pragma once
#include <cstdint>

#include "tests/demo/match_timeline.h"
#include "tests/sim/match.h"

namespace demo {

// A short scripted match on the simulated server, whose plug-in is started and whose
// host announces new objects to the plug-in's object-create hook. Each part prints its
// timeline: a step, what the plug-in did (>), then every player's soldier (|).
class DemoMatch {
 public:
  // Two teams and a fight: a team mate's hit, a refill undone by vantor_block_refill, a
  // switch to a free character during combat with its page line, damage from a vehicle, a
  // death, and periods that end; the combat messages' pages show where the level load
  // turned them on. combat_time is the period the level load put in force.
  void First_Level(float combat_time);
  // The level ends: the host removes every object.
  void End_Level();
  // After a level load with new settings: everyone respawns out of combat, and one hit
  // shows the new period.
  void Second_Level(float combat_time);
  // A level whose section sets CombatFromVehicles=1: a tank's shell starts a period, a free
  // switch during it is held and paged, and the period runs out. Ends the level.
  void Vehicle_Level(float combat_time);

 private:
  struct Fighter {
    const char* name;
    int32_t player;
    int32_t team;
    sim::GameObjectRecord* soldier = nullptr;
  };

  void At(double seconds);
  void Spawn(Fighter& fighter, const char* preset);
  // The fighter switches character, the host making the switch in the given order.
  void Switch(Fighter& fighter, sim::SwitchOrder order, const char* preset);
  // The fighter switches character, the host making the new soldier some seconds after it
  // removed the old one.
  void Switch_Late(Fighter& fighter, double delay, const char* preset);

  sim::Match match_;
  Timeline timeline_{0};
  // Ids as a server that has run for a while gives them.
  Fighter ann_{"Ann", 1041, 0}, ben_{"Ben", 2, 0}, cid_{"Cid", 3, 1}, dee_{"Dee", 130, 1};
};

}  // namespace demo
