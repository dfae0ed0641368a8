#pragma once
// The refill guard's scripts in the simulated host, for the unit tests of the guard: a world
// of soldiers that starts and ends empty, the framework's refill blocker, and a combat state
// table that starts empty.
#include <cstdint>

#include "guard/combat_state.h"
#include "tests/sim/host_world.h"
#include "tests/unit/script_test_support.h"

namespace script_test {

class GuardWorldTest : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    sim::HostWorld::Instance().Clear();
    Host().Add_Host_Own_Script("MDB_SSGM_Block_Refill");
    CombatState = {};
  }

  // The world's objects go with the test, once the host has removed their scripts.
  void TearDown() override {
    ScriptTest::TearDown();
    sim::HostWorld::Instance().Clear();
  }

  // A soldier of a player; player_id -1 makes a soldier that no player controls.
  static sim::GameObjectRecord& Soldier(int32_t player_id, int32_t team, const char* preset = "free") {
    sim::HostWorld& world = sim::HostWorld::Instance();
    return player_id < 0 ? world.New_Soldier(preset) : world.New_Player_Soldier(player_id, team, preset);
  }
};

}  // namespace script_test
