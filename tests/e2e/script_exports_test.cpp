// Scripts of the loaded plug-in, seen from the host: Create_Script by name, every slot
// of every registered script called by position, destruction through slot 0, and the
// library's unload.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/sim/chunk_recorder.h"
#include "tests/sim/game_object.h"
#include "tests/sim/host_fixture.h"
#include "tests/sim/host_world.h"
#include "tests/sim/script_host.h"
#include "tests/sim/script_slot_drive.h"

namespace sim {
namespace {

// The script names the plug-in offers the host, and whether brakewater.dll registers each
// one yet. A registered name must give a script that passes every slot; a name not yet
// registered must answer null, so that registering it without turning its row to true
// fails here too. When a script class is registered, set its row to true.
struct ExpectedScript {
  const char* name;
  bool registered;
};
const ExpectedScript Expected_Scripts[] = {
    {"vantor_combat_player", true},
    {"vantor_block_refill", true},
    {"DamagedSetter", true},
};

void PrintTo(const ExpectedScript& script, std::ostream* os) {
  *os << script.name << (script.registered ? " (registered)" : " (not registered yet)");
}

// A started plug-in; destroy requests are recorded rather than honoured.
class ScriptExportsTest : public HostTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Load_Into(Build::First));
    ASSERT_TRUE(Start());
    Call().Set_Request_Destroy_Func(Recording_Destroy_Request_Function());
    ChunkRecorder::Instance().Reset();
  }
};

TEST_F(ScriptExportsTest, NamesNoFactoryCarriesAnswerNullAndAllocateNothing) {
  const char* const names[] = {nullptr, "", "no_such_script", "vantor_combat_player ", "MDB_SSGM_Block_Refill"};
  for (size_t i = 0; i < std::size(names); ++i) {
    const uint64_t mark = Allocator().Mark();
    EXPECT_EQ(Call().Create_Script(names[i]), nullptr) << "case " << i;
    EXPECT_EQ(Allocator().Allocations_Since(mark), 0u) << "case " << i;
  }
  // A later destroy-request function replaces the earlier one; null is taken as well.
  Call().Set_Request_Destroy_Func(reinterpret_cast<void*>(ScriptHost::Destroy_Request_Function()));
  Call().Set_Request_Destroy_Func(nullptr);
}

class EachScriptTest : public ScriptExportsTest, public ::testing::WithParamInterface<ExpectedScript> {};

// Created by name in another letter case, answered with the factory's own text, driven
// through every slot, then destroyed through slot 0: nothing of it stays behind.
TEST_P(EachScriptTest, CreatedByNameDrivenThroughEverySlotAndGivenBackBySlotZero) {
  const ExpectedScript& expected = GetParam();
  std::string requested = expected.name;
  for (char& c : requested) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const uint64_t mark = Allocator().Mark();
  void* script = Call().Create_Script(requested.c_str());
  if (!expected.registered) {
    EXPECT_EQ(script, nullptr) << expected.name << " answers a script: it is registered now, so set its row "
                               << "in Expected_Scripts to true";
    return;
  }
  ASSERT_NE(script, nullptr) << "Create_Script(\"" << requested << "\") answered null";
  EXPECT_TRUE(Allocator().Is_Live(script)) << "the script comes from the host allocator";

  GameObjectRecord& object = HostWorld::Instance().New_Player_Soldier(3, 0);
  Drive_Every_Slot(script, expected.name, object);
  ScriptHost::Instance().Remove_All_Objects();  // scripts the events attached through the host
  // Each of the plug-in's scripts starts its timer 1 in On_Created. The host refuses it for
  // a script that it did not attach itself, as here.
  Expect_Faults({"Start_Timer 1 for an unknown script: ignored"});
  const auto live = Allocator().Live_Since(mark);
  EXPECT_TRUE(live.empty()) << live.size() << " blocks left, the first of " << (live.empty() ? 0 : live[0].size)
                            << " bytes";
}

INSTANTIATE_TEST_SUITE_P(PluginScripts, EachScriptTest, ::testing::ValuesIn(Expected_Scripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostTest, LibraryUnloadsCleanly) {
  ASSERT_TRUE(Load_Into(Build::First));
  EXPECT_EQ(Call().Create_Script("no_such_script"), nullptr);
  plugin_.Unload();
  EXPECT_EQ(GetModuleHandleA("brakewater.dll"), nullptr) << "the library is gone after FreeLibrary";
}

}  // namespace
}  // namespace sim
