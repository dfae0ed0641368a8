// A framework that unloads the plug-in while soldiers are on the server (a reload in the
// middle of a level, or a shutdown that frees the plug-ins before the game objects): every
// soldier still carries scripts of the plug-in, which the host goes on driving through their
// slots, and destroys when it sees fit, also after FreeLibrary. Played under both timings of
// a host: one that destroys a script as soon as the stop asks, and one that does so only at
// its next frame, after FreeLibrary. The host must never call into code that is gone, the
// scripts must change nothing after the stop, and a later load must guard as a first does.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/period_listener_fixture.h"
#include "tests/sim/started_server_fixture.h"

namespace sim {
namespace {

constexpr const char* Trail_Marker = "] _COMBATTRAIL ";
constexpr const char* In_Combat_Page = "console: ppage 7 You are in combat: ";
constexpr const char* Out_Of_Combat_Page = "console: ppage 7 You are out of combat: health and armor can refill again.";

struct Timing {
  const char* name;
  DestroyTiming timing;
};

class UnloadWithSoldiersTest : public PeriodListenerTest, public testing::WithParamInterface<Timing> {
 protected:
  void SetUp() override {
    PeriodListenerTest::SetUp();
    for (const Block& block : Library_Load_Blocks()) load_blocks_.insert(block.serial);
  }

  // The host blocks that the library's first load made and that are still live.
  std::vector<Block> Library_Load_Blocks() const {
    std::vector<Block> blocks = Allocator().Live_Since(load_mark_);
    const uint64_t end = loaded_mark_;
    blocks.erase(std::remove_if(blocks.begin(), blocks.end(), [end](const Block& b) { return b.serial >= end; }),
                 blocks.end());
    return blocks;
  }

  // The trail's messages in the game log, without the time and the header.
  static std::vector<std::string> Trail() {
    std::vector<std::string> lines;
    const std::string log = Game_Log(Log_Prefix);
    for (size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1) {
      std::string line = log.substr(at, end - at);
      const size_t marker = line.find(Trail_Marker);
      if (marker == std::string::npos) continue;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line.substr(marker + std::string(Trail_Marker).size()));
    }
    return lines;
  }

  // The plug-in's scripts that the host holds: those whose slots lie in the library's image.
  size_t Plugin_Scripts() const { return Host().Scripts_In(image_, image_size_); }

  // Start with the trail and the messages on; player 7 of team 0 is hit by player 8 of team
  // 1, and player 9 of team 0 stands by; the server attached the hold to 7. The plug-in's
  // scripts: three vantor_combat_player, 7's DamagedSetter, 7's vantor_block_refill.
  void Play_Until_Stop() {
    Start_With(Settings("CombatTrail=1\nCombatMessages=1\n"));
    Host().Set_Destroy_Timing(GetParam().timing);
    image_ = plugin_.Module();
    image_size_ = LoadedPlugin::Image_Size();
    victim_ = &M().Spawn(7, 0);
    enemy_ = &M().Spawn(8, 1);
    mate_ = &M().Spawn(9, 0);
    M().Attach(*victim_, "vantor_block_refill");
    M().Advance(0.05);
    M().Hit(*victim_, enemy_, 60, 30);
    M().Advance(0.3);
    ASSERT_EQ(Plugin_Scripts(), 5u);
  }

  const void* image_ = nullptr;
  size_t image_size_ = 0;
  std::set<uint64_t> load_blocks_;  // the library's load's own blocks (the vector math tables)
  GameObjectRecord* victim_ = nullptr;
  GameObjectRecord* enemy_ = nullptr;
  GameObjectRecord* mate_ = nullptr;
};

// Stop and FreeLibrary with the soldiers in the game; the host goes on with timers, hits, a
// death and new soldiers, has its next frame, and at last every soldier goes.
TEST_P(UnloadWithSoldiersTest, TheHostNeverCallsIntoCodeThatIsGoneAndTheScriptsLeftChangeNothing) {
  const bool at_once = GetParam().timing == DestroyTiming::AtOnce;
  Play_Until_Stop();
  const size_t events_at_stop = Events().size();
  ConsoleCapture console;
  Call().SSGM_Plugin_Unload();
  EXPECT_EQ(console.Finish(), Unload_Line) << "the unload line alone";

  // The period running at stop ends there, told like any other end.
  EXPECT_EQ(Trail().back(), "player=7 end reason=unload restarts=0");
  EXPECT_EQ(Logged_From(events_at_stop, "console: "), std::vector<std::string>{Out_Of_Combat_Page});
  // The stop asked the host to destroy each of its scripts, once.
  EXPECT_EQ(Count("DamagedSetter on " + Id(*victim_) + ": destroy requested", events_at_stop), 1u);
  EXPECT_EQ(Logged_From(events_at_stop, "vantor_combat_player on").size(), at_once ? 6u : 3u);
  EXPECT_EQ(Plugin_Scripts(), at_once ? 0u : 5u);
  EXPECT_EQ(Call().Create_Script("vantor_block_refill"), nullptr) << "a stopped plug-in makes no script";

  plugin_.Unload(KeptImage::Allowed);
  EXPECT_EQ(LoadedPlugin::Image_Mapped(), !at_once)
      << "the image stays exactly while scripts of the plug-in live after FreeLibrary";

  // The host goes on. Whatever it calls of the plug-in's scripts makes no host call but the
  // release of their memory and a destroy request, prints nothing and writes nothing.
  std::vector<std::string> calls;
  Record_Host_Calls(&calls);
  const size_t events_after_unload = Events().size();
  ConsoleCapture quiet;
  M().Advance(2.0);  // the countdown's, the hold's and the soldier scripts' timers fall due
  M().Hit(*mate_, enemy_, 50, 50);
  M().Hit(*victim_, enemy_, 40, 20);
  M().Kill(*victim_, enemy_);
  M().Spawn(10, 1);  // the object-create hook is gone: no script for him
  M().Advance(1.0);
  Host().Honour_Destroy_Requests();  // the host's next frame
  EXPECT_EQ(Plugin_Scripts(), 0u) << "every script the stop asked for is gone at the host's next frame";
  M().Advance(1.0);
  Host().Remove_All_Objects();
  Record_Host_Calls(nullptr);
  EXPECT_EQ(quiet.Finish(), "");

  // (The framework's own refill blocker is the host's script: its slots are the host's calls.)
  for (const std::string& call : calls)
    EXPECT_TRUE(call == "Host_Delete" || call == "DestroyRequestCallback" || call.rfind("host script slot", 0) == 0)
        << "a host call after stop: " << call;
  EXPECT_TRUE(Logged_From(events_after_unload, "console: ").empty());
  EXPECT_TRUE(Logged_From(events_after_unload, "DamagedSetter on " + Id(*victim_) + ": created").empty());
  const std::string log = Game_Log(Log_Prefix);
  EXPECT_EQ(log.find(Trail_Marker, log.find("reason=unload")), std::string::npos) << "no trail line after the stop's";

  // Once the last soldier is gone, nothing the plug-in took from the host is left but what
  // the library's load made, while the image stays.
  EXPECT_TRUE(Allocator().Live_Since(started_mark_).empty());
  std::set<uint64_t> left;
  uint64_t bytes = 0;
  for (const Block& block : Library_Load_Blocks()) {
    left.insert(block.serial);
    bytes += block.size;
  }
  EXPECT_EQ(left, at_once ? std::set<uint64_t>{} : load_blocks_);
  if (!at_once) {
    std::printf("kept while the image stays: %zu bytes of address space (the image), %llu bytes in %zu blocks of "
                "the server's memory\n",
                LoadedPlugin::Image_Size(), static_cast<unsigned long long>(bytes), left.size());
  }

  // The image stays until the plug-in is loaded again: that load's start gives the library's
  // own reference back, and the fixture's shutdown then unloads it for good.
  ASSERT_TRUE(plugin_.Load(KeptImage::Allowed));
  ASSERT_TRUE(Start());
}

// A load after the unload guards as a first load does: new soldiers get the scripts, hits
// start periods, pages go out. A soldier already in the game is not guarded again, also
// while the scripts retired at the stop still live on him in the image that stayed; his
// next soldier is.
TEST_P(UnloadWithSoldiersTest, ALoadAfterTheUnloadGuardsNewSoldiersAndNotTheOldOnes) {
  const bool at_once = GetParam().timing == DestroyTiming::AtOnce;
  Play_Until_Stop();
  Call().SSGM_Plugin_Unload();
  plugin_.Unload(KeptImage::Allowed);
  M().Advance(0.5);

  ASSERT_TRUE(plugin_.Load(KeptImage::Allowed));
  if (!at_once) {
    EXPECT_EQ(static_cast<const void*>(plugin_.Module()), image_) << "the image that stayed is loaded again";
  }
  ASSERT_TRUE(Start());
  ConsoleCapture console;
  Load_Level();
  console.Finish();
  EXPECT_EQ(Plugin_Scripts(), at_once ? 0u : 5u) << "the old scripts live on until the host's next frame";

  const size_t from = Events().size();
  M().Hit(*victim_, enemy_, 30, 10);  // the old soldier: no period
  M().Advance(0.1);
  EXPECT_TRUE(Logged_From(from, "DamagedSetter on " + Id(*victim_) + ": created").empty());
  EXPECT_TRUE(Logged_From(from, "console: ").empty());
  GameObjectRecord& next = M().Switch(*victim_, SwitchOrder::NewFirst, "free");
  EXPECT_EQ(next.Health, next.MaxHealth) << "no period ran: a free character is not held";
  M().Hit(next, enemy_, 60, 30);
  EXPECT_EQ(Logged_From(from, In_Combat_Page).size(), 1u) << "his next soldier is guarded";
  EXPECT_EQ(Plugin_Scripts(), at_once ? 2u : 4u)
      << "his new soldier's two scripts, and until the frame the old ones on 8's and 9's soldiers";
  // No soldier of the new load but his own is in the game: when he leaves, his period ends
  // at once, whatever old scripts still live on the others.
  M().Leave(next);
  M().Advance(0.5);
  EXPECT_EQ(Trail().back(), "player=7 end reason=no-other-soldier restarts=0");
  Host().Honour_Destroy_Requests();
  EXPECT_EQ(Plugin_Scripts(), 0u);
  // The fixture's shutdown then stops the plug-in with no soldier left and checks that
  // FreeLibrary unloads it and every block comes back.
}

const Timing Timings[] = {{"AtOnce", DestroyTiming::AtOnce}, {"AtNextFrame", DestroyTiming::AtNextFrame}};
INSTANTIATE_TEST_SUITE_P(HostTimings, UnloadWithSoldiersTest, testing::ValuesIn(Timings),
                         [](const testing::TestParamInfo<Timing>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sim
