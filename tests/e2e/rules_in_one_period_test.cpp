// Several of the guard's rules in one combat period: late switches one after another, each
// gap with its own quarter second; switches within a tick of the period's end; a costly
// and a free switch in one moment; a restart among them. What the player sees is checked
// at every new soldier: the page's seconds and the start fractions, or a clean arrival.
#include "tests/e2e/refill_guard_fixture.h"

namespace sim {
namespace {

constexpr double Tick = 0.01;
constexpr double Late_Limit = 0.25;  // a new soldier up to this late takes the period over

enum class Act {
  Free,             // a switch to a free character, in the run's host order
  Costly,           // a switch to a costly character
  Costly_Then_Free, // a costly switch, then a free one, in the same moment
  Late,             // the old soldier goes; a free one comes `delay` seconds later
  Hit,              // enemy infantry restarts the period: 50 health, 40 armor
};

struct Step {
  double at;     // seconds after the first hit
  Act act;
  double paged;  // seconds of the page on the (last) new soldier, or -1: a clean arrival
  double delay = 0;
};

struct Case {
  const char* what;
  std::vector<Step> steps;
};

// A 3-second period from a hit at 0 leaving 30 health and 20 armor: it ends at its 301st
// tick, 3.01 s after the hit. A new soldier resumes the count of whole ticks and ticks 0.01 s
// after its creation, so each one that takes the period over between two ticks lengthens it
// by that part of a tick: the page, the count at the last tick, may trail the true remainder
// by up to a tick, and a tick more for each.
const Case Cases[] = {
    {"two late switches, each at the quarter second",
     {{1.0, Act::Late, 1.75, Late_Limit}, {1.5, Act::Late, 1.25, Late_Limit}, {2.995, Act::Free, 0.005},
      {3.01 + Tick / 2, Act::Free, -1}}},
    {"three late switches and a quick one after each",
     {{0.5, Act::Late, 2.3, 0.2},
      {0.705, Act::Free, 2.295},
      {1.0, Act::Late, 1.75, Late_Limit},
      {1.255, Act::Free, 1.745},
      {1.5, Act::Late, 1.25, Late_Limit},
      {1.755, Act::Free, 1.245},
      {3.01 + 6 * Tick + Tick / 2, Act::Free, -1}}},  // six soldiers took it over between ticks
    {"a late soldier in the tick after the end, which came during the gap",
     {{2.9, Act::Late, -1, 0.115}, {3.1, Act::Free, -1}}},
    {"a late soldier in the tick before the end, between two ticks",
     {{2.9, Act::Late, 0.005, 0.095}, {3.01 + Tick + Tick / 2, Act::Free, -1}}},
    {"costly then free in one moment, also in the moment of a restart",
     {{1.0, Act::Costly_Then_Free, 2.0},
      {1.5, Act::Hit, -1},
      {1.5, Act::Costly_Then_Free, 3.0},
      {2.0, Act::Costly, -1},
      {2.0, Act::Free, 2.5},
      {4.51 + Tick / 2, Act::Free, -1}}},
    {"a late switch, then costly and free ones before its countdown's first tick",
     {{1.0, Act::Late, 1.76, 0.24}, {1.245, Act::Costly_Then_Free, 1.755}, {3.01 + Tick / 2, Act::Free, -1}}},
};

class RulesInOnePeriodTest : public GuardTest, public ::testing::WithParamInterface<SwitchOrder> {};

TEST_P(RulesInOnePeriodTest, EachNewSoldierSeesTheRemainderOrACleanArrival) {
  constexpr int32_t Player = 11;
  const std::string order = GetParam() == SwitchOrder::NewFirst ? "new soldier first" : "old soldier first";
  Load_Level_With_Combat_Time("3");
  M().Sell("costly", 300, 300);
  for (size_t index = 0; index < std::size(Cases); ++index) {
    const Case& c = Cases[index];
    GameObjectRecord& enemy = M().Spawn(Player + 1, 1);
    M().Spawn(Player + 2, 1);  // another soldier on the server, which counts the gaps
    GameObjectRecord* current = &M().Spawn(Player, 0);
    M().Advance(0.05);
    const double hit = M().Now();
    M().Hit(*current, &enemy, 30, 20);
    float health = 30, armor = 20;
    int carried = 0;  // soldiers that took the period over since its hit
    for (size_t s = 0; s < c.steps.size(); ++s) {
      const Step& step = c.steps[s];
      const std::string which =
          "case " + std::to_string(index) + " (" + c.what + "), step " + std::to_string(s) + ", " + order;
      M().Advance(hit + step.at - M().Now());
      size_t from = Events().size();
      switch (step.act) {
        case Act::Hit:
          M().Hit(*current, &enemy, 50, 40);
          health = 50, armor = 40;
          carried = 0;
          continue;
        case Act::Free: current = &M().Switch(*current, GetParam()); break;
        case Act::Costly: current = &M().Switch(*current, GetParam(), "costly"); break;
        case Act::Costly_Then_Free:
          current = &M().Switch(*current, GetParam(), "costly");
          EXPECT_TRUE(Pages(from).empty()) << which << ": the costly one is paged: " << Pages(from).front();
          from = Events().size();
          current = &M().Switch(*current, GetParam());
          break;
        case Act::Late: current = &M().Switch_Late(*current, step.delay); break;
      }
      carried += step.act == Act::Costly_Then_Free ? 2 : 1;
      const std::vector<std::string> pages = Pages(from);
      if (step.paged < 0) {
        EXPECT_TRUE(pages.empty()) << which << ": " << pages.front();
        EXPECT_EQ(Count(Id(*current) + ": health set", from), 0u) << which << ": nothing of the period is put back";
        EXPECT_EQ(Count(Id(*current) + ": armor set", from), 0u) << which;
        if (step.act != Act::Costly) {
          EXPECT_EQ(M().Script_On(*current, "DamagedSetter"), nullptr) << which << ": the ended period goes on";
        }
        continue;
      }
      ASSERT_EQ(pages.size(), 1u) << which;
      const double trail = Paged_Seconds(pages[0]) - step.paged;
      EXPECT_TRUE(trail > -Tick / 2 && trail < Tick * (carried + 1))
          << which << ": " << pages[0] << ", " << step.paged << " s remain, " << carried << " soldiers carried it";
      EXPECT_TRUE(Logged(Id(*current) + ": health set to " + At(health), from)) << which;
      EXPECT_TRUE(Logged(Id(*current) + ": armor set to " + At(armor), from)) << which;
    }
    // A hold on the last soldier, after the end, puts nothing of the period back.
    M().Attach(*current, "vantor_block_refill");
    Match::Refill(*current, 100, 100);
    const size_t from = Events().size();
    M().Advance(0.6);
    EXPECT_EQ(Count(Id(*current) + ": health set", from), 0u) << "case " << index << ", " << order << ": held";
    Host().Remove_All_Objects();
  }
}

INSTANTIATE_TEST_SUITE_P(BothHostOrders, RulesInOnePeriodTest,
                         ::testing::Values(SwitchOrder::NewFirst, SwitchOrder::OldFirst),
                         [](const ::testing::TestParamInfo<SwitchOrder>& info) {
                           return info.param == SwitchOrder::NewFirst ? "NewSoldierFirst" : "OldSoldierFirst";
                         });

}  // namespace
}  // namespace sim
