// Odd texts for TimeBeforeRefillIsAllowed. The host's parser reads a number the way strtod
// does ("nan", "inf", "1e39" beyond the float range, "abc" no number at all: the default).
// A value that is not finite is taken as absent, so no countdown runs for ever; a negative
// period ends at the first tick; a huge one is kept as the administrator wrote it.
#include <string>

#include "tests/e2e/refill_guard_fixture.h"
#include "tests/e2e/report_lines.h"
#include "tests/sim/console_capture.h"

namespace sim {
namespace {

struct CombatTimeCase {
  const char* name;
  const char* general;    // the value in section General
  const char* framework;  // the value in the framework's section, or null for none
  const char* printed;    // the period the level load prints
  int ticks;              // ticks of a countdown until it ends; -1: still running after 3 seconds
  std::string report;     // the console lines after the period line
};

const CombatTimeCase Combat_Time_Cases[] = {
    {"NotANumber", "nan", nullptr, "1.000000", 101, Not_Finite_Line("General", "1.000000")},
    {"Infinite", "inf", nullptr, "1.000000", 101, Not_Finite_Line("General", "1.000000")},
    {"NegativeInfinite", "-inf", nullptr, "1.000000", 101, Not_Finite_Line("General", "1.000000")},
    {"BeyondTheFloatRange", "1e39", nullptr, "1.000000", 101, Not_Finite_Line("General", "1.000000")},
    {"NoNumberAtAll", "abc", nullptr, "1.000000", 101, No_Number_Line(Framework_Section_Name)},
    {"Negative", "-3", nullptr, "-3.000000", 1, Zero_Or_Below_Line("-3.000000")},
    {"Huge", "1e30", nullptr, "1000000015047466219876688855040.000000", -1, ""},
    // An infinite override keeps the value of section General.
    {"InfiniteOverride", "2", "inf", "2.000000", 201, Not_Finite_Line(Framework_Section_Name, "2.000000")},
    {"NotANumberOverride", "0.5", "nan", "0.500000", 51, Not_Finite_Line(Framework_Section_Name, "0.500000")},
};

class CombatTimeTextTest : public GuardTest, public ::testing::WithParamInterface<CombatTimeCase> {};

TEST_P(CombatTimeTextTest, ThePeriodIsFiniteOrAsWrittenAndTheCountdownBehaves) {
  const CombatTimeCase& c = GetParam();
  std::string file = std::string("[General]\nTimeBeforeRefillIsAllowed=") + c.general + "\n";
  if (c.framework) file += std::string("[Quarry_Field.lvl]\nTimeBeforeRefillIsAllowed=") + c.framework + "\n";
  Write_File("Brakewater.ini", file);
  {
    ConsoleCapture console;
    Call().SSGM_Level_Loaded_Hook();
    EXPECT_EQ(console.Finish(), "Time before players are allowed to refill after recieving inf damage: " +
                                    std::string(c.printed) + "\n" + c.report)
        << c.name;
  }

  GameObjectRecord& victim = M().Spawn(7, 0);
  GameObjectRecord& enemy = M().Spawn(8, 1);
  M().Advance(0.05);
  M().Hit(victim, &enemy, 40, 40);
  M().Advance(3);
  EXPECT_EQ(Ticks_Until_Destroy_Request(victim), c.ticks) << c.name;

  // A switch to a free character tells the seconds left while the countdown runs.
  const size_t from = Events().size();
  M().Spawn(7, 0);
  const std::vector<std::string> pages = Pages(from);
  EXPECT_EQ(pages.size(), c.ticks < 0 ? 1u : 0u) << c.name;
  for (const std::string& page : pages) EXPECT_GT(Paged_Seconds(page), 1e29) << c.name << ": " << page;
}

INSTANTIATE_TEST_SUITE_P(Texts, CombatTimeTextTest, ::testing::ValuesIn(Combat_Time_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sim
