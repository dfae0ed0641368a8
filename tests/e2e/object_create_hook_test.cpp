// The object-create hook of a started plug-in: which new objects get the combat player
// script, and none after stop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/sim/created_objects.h"
#include "tests/sim/event_log.h"
#include "tests/sim/script_host.h"
#include "tests/sim/server_fixture.h"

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

std::string Attach_Call_For(const GameObjectRecord& object) {
  return "Attach_Script " + std::to_string(object.Id) + " \"vantor_combat_player\" \"\"";
}

// The attached script is a stand-in that the host makes itself, so that what the hook
// does is seen apart from the script's own work.
class ObjectCreateHookTest : public ServerTest {
 protected:
  void SetUp() override {
    Set_Up_Server();
    Server().Commands().Set(script_word::Attach_Script, reinterpret_cast<const void*>(&Logged_Attach_Script));
    ASSERT_TRUE(Server().Start());
    ScriptHost::Instance().Reset(nullptr);
    ScriptHost::Instance().Add_Host_Own_Script("vantor_combat_player");
    ScriptHost::Instance().Add_Host_Own_Script("VANTOR_Combat_Player");
    Clear_Events();
  }
};

struct ObjectCase {
  const char* name;
  std::function<void(GameObjectRecord&)> setup;
  bool attached;
};

void Player_Soldier(GameObjectRecord& object) {
  object.IsSoldier = true;
  object.IsPlayerSoldier = true;
}

TEST_F(ObjectCreateHookTest, OnlyValidPlayerSoldiersWithoutTheScriptGetIt) {
  const ObjectCase cases[] = {
      {"player soldier", Player_Soldier, true},
      {"plain object", [](GameObjectRecord&) {}, false},
      {"soldier of no player", [](GameObjectRecord& o) { o.IsSoldier = true; }, false},
      {"vehicle", [](GameObjectRecord& o) { o.IsVehicle = true; }, false},
      {"player soldier with host id 0",
       [](GameObjectRecord& o) {
         Player_Soldier(o);
         o.Id = 0;
       },
       false},
      {"player soldier that carries the script in another letter case",
       [](GameObjectRecord& o) {
         Player_Soldier(o);
         ScriptHost::Instance().Attach(&o, "VANTOR_Combat_Player", "");
       },
       false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    Clear_Events();
    GameObjectRecord& object = CreatedObjects::Instance().Create(cases[i].setup);
    const std::vector<std::string> expected =
        cases[i].attached ? std::vector<std::string>{Attach_Call_For(object)} : std::vector<std::string>{};
    EXPECT_EQ(Attach_Calls(), expected) << "case " << i << ": " << cases[i].name;
  }
}

TEST_F(ObjectCreateHookTest, ASecondAnnouncementOfTheSameSoldierAttachesNothingMore) {
  GameObjectRecord& soldier = CreatedObjects::Instance().Create(Player_Soldier);
  Server().Extension().Object_Created(&soldier);
  EXPECT_EQ(Attach_Calls(), std::vector<std::string>{Attach_Call_For(soldier)});
  EXPECT_EQ(soldier.ScriptCount, 1);
}

TEST_F(ObjectCreateHookTest, AfterStopTheHookIsGoneAndNothingOfThePluginIsLeft) {
  Server().Stop();
  EXPECT_TRUE(Server().Extension().Object_Create_Hooks().empty());
  CreatedObjects::Instance().Create(Player_Soldier);
  EXPECT_TRUE(Attach_Calls().empty());
  EXPECT_TRUE(Server().Blocks_Since_Start().empty());
}

}  // namespace
}  // namespace sim
