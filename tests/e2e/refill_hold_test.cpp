// vantor_block_refill, attached by the host: it undoes a rise of health or armor while its
// player is in combat and changes nothing otherwise; and timer numbers other than 1 change
// nothing in any of the three scripts.
#include "tests/e2e/refill_guard_fixture.h"

namespace sim {
namespace {

TEST_F(GuardTest, TheHoldUndoesARiseWithinHalfASecondOnlyWhileInCombat) {
  GameObjectRecord& soldier = M().Spawn(30, 0);
  GameObjectRecord& enemy = M().Spawn(31, 1);
  M().Attach(soldier, "vantor_block_refill");
  M().Advance(0.05);
  M().Hit(soldier, &enemy, 70, 35);
  M().Advance(0.5);  // one hold: nothing has risen yet
  M().Refill(soldier, 100, 100);

  size_t from = Events().size();
  M().Advance(0.5);
  EXPECT_EQ(Logged_From(from, Id(soldier) + ": "),
            (std::vector<std::string>{Id(soldier) + ": health set to 70", Id(soldier) + ": armor set to 35"}));
  EXPECT_EQ(soldier.Health, 70);
  EXPECT_EQ(soldier.Armor, 35);

  M().Advance(8.0);  // the period is over
  M().Refill(soldier, 100, 100);
  from = Events().size();
  M().Advance(2.0);
  EXPECT_TRUE(Logged_From(from, Id(soldier) + ": ").empty()) << Logged_From(from, Id(soldier) + ": ").front();
  EXPECT_EQ(soldier.Health, 100);
  EXPECT_EQ(Count("vantor_block_refill on " + Id(soldier) + ": timer 1", from), 4u) << "the hold keeps ticking";
}

// Two players hit at the same moment; one of them gets timers of other numbers delivered
// to each of his three scripts. Nothing changes for him: no timer is started, nothing is
// set, and when both switch to a free character later their pages tell the same seconds.
TEST_F(GuardTest, TimerNumbersOtherThanOneChangeNothing) {
  GameObjectRecord& plain = M().Spawn(40, 0);
  GameObjectRecord& probed = M().Spawn(41, 0);
  GameObjectRecord& enemy = M().Spawn(42, 1);
  for (GameObjectRecord* soldier : {&plain, &probed}) M().Attach(*soldier, "vantor_block_refill");
  M().Advance(0.05);
  M().Hit(plain, &enemy, 60, 60);
  M().Hit(probed, &enemy, 60, 60);
  M().Advance(0.25);
  M().Refill(probed, 90, 90);  // a hold acting on a wrong number would show

  const size_t from = Events().size();
  const size_t pending = Host().Pending_Timers();
  for (const char* name : {"vantor_combat_player", "DamagedSetter", "vantor_block_refill"}) {
    void* script = M().Script_On(probed, name);
    ASSERT_NE(script, nullptr) << name;
    for (int32_t number : {0, 2, 123, -1}) Host().Deliver_Timer(&probed, script, number);
  }
  EXPECT_EQ(Host().Pending_Timers(), pending) << "no timer started";
  EXPECT_EQ(Count(Id(probed) + ": ", from), 0u) << "nothing set";
  EXPECT_TRUE(Logged_From(from, "console: ").empty());

  M().Refill(probed, 60, 60);
  M().Advance(2.0);
  const size_t switched = Events().size();
  GameObjectRecord& plain_next = M().Spawn(40, 0);
  GameObjectRecord& probed_next = M().Spawn(41, 0);
  const std::vector<std::string> pages = Pages(switched);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Paged_Seconds(pages[1]), Paged_Seconds(pages[0])) << pages[0] << "\n" << pages[1];
  M().Advance(6.0);
  EXPECT_EQ(Ticks_Until_Destroy_Request(probed_next), Ticks_Until_Destroy_Request(plain_next))
      << "the period of the probed player kept its length";
  EXPECT_NE(Ticks_Until_Destroy_Request(plain_next), -1) << "both periods ended";
}

}  // namespace
}  // namespace sim
