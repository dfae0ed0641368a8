// Game object queries against the simulated host's objects, players and purchase lists.
// The host bytes around every field the queries read carry the host pattern, soldiers are
// records apart from their objects, and every place in the purchase data holds an id and a
// cost of its own, so that a wrong field, object or index reads as a wrong answer.
#include "host/game_object_queries.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host_build.h"
#include "host/command_table.h"
#include "host/destroy_request.h"
#include "tests/sim/command_table.h"
#include "tests/sim/game_object.h"
#include "tests/sim/host_image.h"
#include "tests/sim/host_own_script.h"
#include "tests/sim/host_world.h"
#include "tests/sim/object_commands.h"
#include "tests/sim/script_slot_drive.h"
#include "tests/sim/script_slots.h"
#include "tests/sim/simulator_test.h"

namespace {

using sim::GameObjectRecord;
using sim::HostWorld;

class QueryTest : public sim::SimulatorTest {
 protected:
  // Detection runs once per process, so each fixture plays one build.
  virtual sim::Build Host_Build() const { return sim::Build::First; }

  void SetUp() override {
    sim::Install_Build(Host_Build());
    Detect_Host_Build();
    sim::Install_Object_Commands(table_);
    HostCommands = reinterpret_cast<HostCommandTable*>(&table_);
    world().Clear();
    sim::Recorded_Destroy_Requests().clear();
    DestroyRequestCallback = reinterpret_cast<DestroyRequestFunction>(sim::Recording_Destroy_Request_Function());
  }

  void TearDown() override {
    for (void* script : scripts_) sim::Call_Slot<void*>(script, sim::slot::Destroy, uint32_t{1});
    world().Clear();
    DestroyRequestCallback = nullptr;
    HostCommands = nullptr;
    sim::SimulatorTest::TearDown();
  }

  static HostWorld& world() { return HostWorld::Instance(); }
  static const std::vector<void*>& Destroy_Requests() { return sim::Recorded_Destroy_Requests(); }

  // A host script of that name, attached to the object.
  void* Attach(GameObjectRecord& object, const char* name) {
    void* script = sim::Create_Host_Own_Script(name);
    scripts_.push_back(script);
    object.Add_Script(script);
    return script;
  }

  sim::CommandTableRecord table_;
  std::vector<void*> scripts_;
};

// A dead object that still carries a player, a vehicle and countdown scripts: only the
// test for a live object keeps every query from reading them.
TEST_F(QueryTest, NullAndDeadObjectsGiveNeutralAnswers) {
  GameObjectRecord& dead = world().New_Player_Soldier(4, 1);
  HostWorld::Enter_Vehicle(dead, world().New_Vehicle());
  Attach(dead, "DamagedSetter");
  Attach(dead, "damagedsetter");
  dead.Make_Dead();
  for (GameObjectRecord* object : {static_cast<GameObjectRecord*>(nullptr), &dead}) {
    const char* which = object ? "dead object" : "null";
    EXPECT_EQ(Get_Player_ID(object), -1) << which;
    EXPECT_EQ(Get_Player_Team(object), 0) << which;
    EXPECT_FALSE(Is_In_Vehicle(object)) << which;
    EXPECT_FALSE(Is_Script_Attached(object, "DamagedSetter")) << which;
    Remove_Scripts_Named(object, "DamagedSetter");
  }
  EXPECT_TRUE(Destroy_Requests().empty()) << Destroy_Requests().size() << " destroy requests";
}

TEST_F(QueryTest, PlayerIdAndTeamComeFromTheSoldiersPlayer) {
  GameObjectRecord &plain = world().New_Object(), &vehicle = world().New_Vehicle(), &unmanned = world().New_Soldier(),
                   &soldier = world().New_Player_Soldier(7, 1), &other = world().New_Player_Soldier(12, 0),
                   &orphan = world().New_Player_Soldier(9, 1), &beyond = world().New_Player_Soldier(200, 1);
  world().Remove_Player(9);  // the soldier still points at data, but the host has no record

  struct Case {
    const char* what;
    GameObjectRecord& object;
    int32_t id, team;
  } const cases[] = {
      {"a plain object is no soldier", plain, -1, 0},
      {"a vehicle is no soldier", vehicle, -1, 0},
      {"no player controls the soldier", unmanned, -1, 0},
      {"player 7 of team 1", soldier, 7, 1},
      {"player 12 of team 0", other, 12, 0},
      {"player 9, whom the host no longer has", orphan, 9, 0},
      {"player 200 of team 1: the host is asked for every id", beyond, 200, 1},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(Get_Player_ID(&cases[i].object), cases[i].id) << "case " << i << ": " << cases[i].what;
    EXPECT_EQ(Get_Player_Team(&cases[i].object), cases[i].team) << "case " << i << ": " << cases[i].what;
  }
}

TEST_F(QueryTest, InVehicleOnlyWhenSittingInAValidVehicle) {
  GameObjectRecord &soldier = world().New_Player_Soldier(1, 0), &vehicle = world().New_Vehicle(),
                   &gone_vehicle = world().New_Vehicle(), &not_a_vehicle = world().New_Object();
  gone_vehicle.Make_Dead();

  EXPECT_FALSE(Is_In_Vehicle(&soldier)) << "on foot";
  HostWorld::Enter_Vehicle(soldier, vehicle);
  EXPECT_TRUE(Is_In_Vehicle(&soldier)) << "in a vehicle";
  EXPECT_FALSE(Is_In_Vehicle(&vehicle)) << "a vehicle is no soldier";
  HostWorld::Enter_Vehicle(soldier, gone_vehicle);
  EXPECT_FALSE(Is_In_Vehicle(&soldier)) << "a vehicle the host no longer knows";
  HostWorld::Enter_Vehicle(soldier, not_a_vehicle);
  EXPECT_FALSE(Is_In_Vehicle(&soldier)) << "an object that answers it is no vehicle";
}

// Purchase data where every place holds an id and a cost of its own: entry j of category c
// has id c * 1000 + j * 10, alternatives that id + 1, + 2, + 3, cost c * 100 + j + 1.
constexpr uint32_t Entry_Id(int c, int j) { return c * 1000 + j * 10; }
constexpr uint32_t Alternative_Id(int c, int j, int k) { return Entry_Id(c, j) + 1 + k; }
constexpr int32_t Entry_Cost(int c, int j) { return c * 100 + j + 1; }

TEST_F(QueryTest, PresetCostIsTheFirstPlaceThatHoldsTheDefinitionId) {
  for (int c : {1, 2, 3}) {  // team 0 has no lists in categories 0 and 4
    sim::PurchaseListRecord& list = world().Purchase_List(c, 0);
    for (int j = 0; j < sim::PurchaseListRecord::Entries; ++j) {
      list.Ids[j] = Entry_Id(c, j);
      list.Costs[j] = Entry_Cost(c, j);
      for (int k = 0; k < sim::PurchaseListRecord::AlternativesPerEntry; ++k)
        list.Alternatives[j][k] = Alternative_Id(c, j, k);
    }
  }
  // One id in three places: the third alternative of entry 2 and the id of entry 7 in
  // category 1, the id of entry 0 in category 3.
  constexpr uint32_t Shared = 77777;
  world().Purchase_List(1, 0).Alternatives[2][2] = Shared;
  world().Purchase_List(1, 0).Ids[7] = Shared;
  world().Purchase_List(3, 0).Ids[0] = Shared;
  // The team's own record names an id that a list holds too.
  constexpr uint32_t Recorded = Entry_Id(2, 6);
  world().Team_Purchase(0).DefinitionId = Recorded;
  world().Team_Purchase(0).Cost = 9;
  // Team 1: one list of its own holding team 0's id of entry 5 in category 2, and a record
  // that holds 0, the id of every name without definition.
  world().Purchase_List(4, 1).Ids[3] = Entry_Id(2, 5);
  world().Purchase_List(4, 1).Costs[3] = 4242;
  world().Team_Purchase(1).Cost = 31;

  const struct {
    const char* name;
    uint32_t id;
  } definitions[] = {
      {"entry", Entry_Id(2, 5)},
      {"first alternative", Alternative_Id(1, 4, 0)},
      {"second alternative", Alternative_Id(2, 0, 1)},
      {"third alternative", Alternative_Id(3, 9, 2)},
      {"shared", Shared},
      {"recorded", Recorded},
      {"unlisted", 5},
  };
  for (const auto& d : definitions) world().Define(d.name, d.id);

  struct Case {
    const char* name;
    int32_t team, cost;
  } const cases[] = {
      {"entry", 0, Entry_Cost(2, 5)},
      {"first alternative", 0, Entry_Cost(1, 4)},
      {"second alternative", 0, Entry_Cost(2, 0)},
      {"third alternative", 0, Entry_Cost(3, 9)},  // the last word of the last list read
      {"shared", 0, Entry_Cost(1, 2)},             // category 1 before 3, entry 2 before 7
      {"recorded", 0, 9},                          // the team's record before every list
      {"unlisted", 0, 0},                          // found nowhere
      {"no such preset", 0, 0},                    // id 0, which no place of team 0 holds
      {nullptr, 0, 0},
      {"entry", 1, 4242},  // the other team's lists
      {"no such preset", 1, 31},
      {nullptr, 1, 31},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(Get_Preset_Cost(c.name, c.team), c.cost)
        << "case " << i << ": " << (c.name ? c.name : "(null)") << ", team " << c.team;
  }
}

TEST_F(QueryTest, ScriptNamesMatchWithoutRegardToCaseButWhole) {
  GameObjectRecord& object = world().New_Player_Soldier(2, 0);
  EXPECT_FALSE(Is_Script_Attached(&object, "DamagedSetter")) << "no scripts";
  void* upper = Attach(object, "DAMAGEDSETTER");
  Attach(object, "DamagedSetterX");
  void* lower = Attach(object, "damagedsetter");
  Attach(object, "MDB_SSGM_Block_Refill");

  EXPECT_TRUE(Is_Script_Attached(&object, "DamagedSetter"));
  EXPECT_TRUE(Is_Script_Attached(&object, "mdb_ssgm_block_refill")) << "the last script of the array";
  EXPECT_FALSE(Is_Script_Attached(&object, "MDB_SSGM"));

  Remove_Scripts_Named(&object, "DamagedSetter");
  EXPECT_EQ(Destroy_Requests(), (std::vector<void*>{upper, lower}));

  sim::Recorded_Destroy_Requests().clear();
  DestroyRequestCallback = nullptr;
  Remove_Scripts_Named(&object, "DamagedSetter");
  EXPECT_TRUE(Destroy_Requests().empty()) << "without a destroy function nothing is asked";
}

class QueryOnThirdBuildTest : public QueryTest {
  sim::Build Host_Build() const override { return sim::Build::Third; }
};

TEST_F(QueryOnThirdBuildTest, BuildWithoutPlayerAndPurchaseEntriesAnswersNeutrally) {
  GameObjectRecord& soldier = world().New_Player_Soldier(3, 1);
  EXPECT_EQ(Get_Player_ID(&soldier), 3) << "the player id needs no host entry";
  EXPECT_EQ(Get_Player_Team(&soldier), 0);
  EXPECT_EQ(Get_Preset_Cost("soldier", 0), 0);
}

}  // namespace
