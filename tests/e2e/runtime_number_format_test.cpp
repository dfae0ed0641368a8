// The numbers in the console lines and the page line read as the C runtime that the
// library imports (msvcrt) prints them. Each expected text is msvcrt's own formatting of
// the value; exact ties (0.0078125, 0.5078125) are where another formatter would differ.
#include <string>
#include <vector>

#include "tests/e2e/refill_guard_fixture.h"
#include "tests/sim/console_capture.h"
#include "tests/sim/msvcrt_format.h"

namespace sim {
namespace {

constexpr const char* Time_Format = "Time before players are allowed to refill after recieving inf damage: %f\n";

using RuntimeNumberFormatTest = GuardTest;

TEST_F(RuntimeNumberFormatTest, TheLevelLoadLinePrintsThePeriodAsMsvcrtDoes) {
  for (const char* period : {"0.0078125", "0.5078125", "8"}) {
    Write_File("Brakewater.ini", std::string("[General]\nTimeBeforeRefillIsAllowed=") + period + "\n");
    ConsoleCapture console;
    Call().SSGM_Level_Loaded_Hook();
    EXPECT_EQ(console.Finish(), Msvcrt_Format(Time_Format, std::stod(period))) << "period " << period;
  }
}

// One tick after the hit the seconds left are the period less 0.01 in 32-bit floats:
// 0.01781249 and 0.51781249 leave exactly 0.0078125 and 0.5078125.
TEST_F(RuntimeNumberFormatTest, ThePageLinePrintsTheSecondsLeftAsMsvcrtDoes) {
  struct Case {
    const char* period;
    double seconds_left;
  };
  const Case cases[] = {{"0.0178124998", 0.0078125}, {"0.51781249", 0.5078125}};
  for (const Case& c : cases) {
    Load_Level_With_Combat_Time(c.period);
    GameObjectRecord& victim = M().Spawn(3, 0);
    GameObjectRecord& enemy = M().Spawn(4, 1);
    M().Advance(0.05);
    M().Hit(victim, &enemy, 75, 20);
    M().Advance(0.01);
    const size_t from = Events().size();
    M().Spawn(3, 0, "free");
    EXPECT_EQ(Pages(from), (std::vector<std::string>{"console: " + Msvcrt_Format(Page_Format, 3, c.seconds_left)}))
        << "period " << c.period;
    Host().Remove_All_Objects();
  }
}

}  // namespace
}  // namespace sim
