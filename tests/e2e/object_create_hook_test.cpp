// The object-create hook of a started plug-in: which new objects get the combat player
// script, and none after stop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/sim/checked_entry.h"
#include "tests/sim/event_log.h"
#include "tests/sim/host_world.h"
#include "tests/sim/script_host.h"
#include "tests/sim/started_server_fixture.h"

namespace sim {
namespace {

// Attach_Script as the host offers it, with each call logged first.
void __attribute__((cdecl)) Logged_Attach_Script(GameObjectRecord* object, const char* name, const char* parameters) {
  Log("Attach_Script " + std::to_string(object ? object->Id : 0) + " \"" + name + "\" \"" + parameters + "\"");
  ScriptHost::Instance().Attach(object, name, parameters);
}

std::vector<std::string> Attach_Calls() {
  std::vector<std::string> calls;
  for (const std::string& event : Events())
    if (event.rfind("Attach_Script ", 0) == 0) calls.push_back(event);
  return calls;
}

std::vector<std::string> One_Attach_To(const GameObjectRecord& object) {
  return {"Attach_Script " + std::to_string(object.Id) + " \"vantor_combat_player\" \"\""};
}

// The attached script is a stand-in that the host makes itself, so that what the hook
// does is seen apart from the script's own work.
class ObjectCreateHookTest : public StartedServerTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Load_Server());
    ASSERT_TRUE(Start());
    Install_Command(table_, script_word::Attach_Script,
                    {"Attach_Script", Convention::Cdecl, 3, reinterpret_cast<const void*>(&Logged_Attach_Script)});
    ScriptHost::Instance().Reset(nullptr);
    ScriptHost::Instance().Add_Host_Own_Script("vantor_combat_player");
    ScriptHost::Instance().Add_Host_Own_Script("VANTOR_Combat_Player");
    Clear_Events();
  }
  HostWorld& World() { return HostWorld::Instance(); }
};

TEST_F(ObjectCreateHookTest, EveryNewPlayerSoldierGetsTheScriptWithAnEmptyParameterText) {
  GameObjectRecord& soldier = World().New_Player_Soldier(3, 0);
  EXPECT_EQ(Attach_Calls(), One_Attach_To(soldier));
  EXPECT_EQ(soldier.ScriptCount, 1);
}

// Each object is made with the world's announcement off, set up, then announced as the
// extension library announces a new object.
struct ObjectCase {
  const char* name;
  std::function<GameObjectRecord&(HostWorld&)> make;
  bool attached;
};

TEST_F(ObjectCreateHookTest, OnlyLivePlayerSoldiersWithoutTheScriptInAnyLetterCaseGetIt) {
  const ObjectCase cases[] = {
      {"player soldier", [](HostWorld& w) -> GameObjectRecord& { return w.New_Player_Soldier(1, 0); }, true},
      {"plain object", [](HostWorld& w) -> GameObjectRecord& { return w.New_Object(); }, false},
      {"soldier of no player", [](HostWorld& w) -> GameObjectRecord& { return w.New_Soldier(); }, false},
      {"vehicle", [](HostWorld& w) -> GameObjectRecord& { return w.New_Vehicle(); }, false},
      {"player soldier with host id 0",
       [](HostWorld& w) -> GameObjectRecord& {
         GameObjectRecord& o = w.New_Player_Soldier(2, 1);
         o.Make_Dead();
         return o;
       },
       false},
      {"player soldier that carries the script in another letter case",
       [](HostWorld& w) -> GameObjectRecord& {
         GameObjectRecord& o = w.New_Player_Soldier(5, 0);
         ScriptHost::Instance().Attach(&o, "VANTOR_Combat_Player", "");
         return o;
       },
       false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    World().Set_Object_Observer(nullptr);
    GameObjectRecord& object = cases[i].make(World());
    Clear_Events();
    library_->Object_Created(&object);
    EXPECT_EQ(Attach_Calls(), cases[i].attached ? One_Attach_To(object) : std::vector<std::string>{})
        << "case " << i << ": " << cases[i].name;
  }
}

TEST_F(ObjectCreateHookTest, ASecondAnnouncementOfTheSameSoldierAttachesNothingMore) {
  GameObjectRecord& soldier = World().New_Player_Soldier(6, 1);
  library_->Object_Created(&soldier);
  EXPECT_EQ(Attach_Calls(), One_Attach_To(soldier));
  EXPECT_EQ(soldier.ScriptCount, 1);
}

TEST_F(ObjectCreateHookTest, AfterStopTheHookIsGoneAndNothingOfThePluginIsLeft) {
  EXPECT_EQ(Stop(), Unload_Line);
  EXPECT_TRUE(library_->Object_Create_Hooks().empty());
  World().New_Player_Soldier(7, 0);
  EXPECT_TRUE(Attach_Calls().empty());
  EXPECT_TRUE(Blocks_Since_Start().empty());
}

}  // namespace
}  // namespace sim
