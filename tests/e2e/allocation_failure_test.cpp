// The host allocator answers null at one allocation, each in turn: while the library loads,
// at start, at a level load with a settings reload and a game log line, while scripts are
// created and given parameter texts, on a page line, and at stop. Every run must end without
// a crash, a leak or a faulty release, and the failure stays contained: the server's
// console lines still come, and a failure after start leaves the guard working.
#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/e2e/report_lines.h"
#include "tests/sim/event_log.h"
#include "tests/sim/match.h"
#include "tests/sim/started_server_fixture.h"

namespace sim {
namespace {

// Runs beyond the number of allocations of the whole scenario see no failure; the last
// test below checks that the range covers every allocation.
constexpr int Max_Failed_Allocation = 40;

class AllocationFailureTest : public StartedServerTest, public ::testing::WithParamInterface<int> {
 protected:
  struct Outcome {
    std::string console;         // every console line of the run
    std::string second_level;    // what the second level load printed
    bool failed_before_round_two = false;
    bool failed_before_start_ended = false;
    std::vector<std::string> round_two_events;
  };

  // The whole scenario, with the n-th allocation failing (0: none).
  Outcome Play(int n) {
    Outcome outcome;
    Allocator().Fail_Allocation(n);
    if (!Load_Into(Build::First)) {
      ADD_FAILURE() << "run " << n << ": the library refused to load";
      return outcome;
    }
    {
      TrackingAllocator::Host_Own_Allocations host_own;
      settings_.Game_Log_Enabled() = 1;
      settings_.Echo_Game_Log() = 0;
      settings_.Game_Log_Name().Assign(Log_Prefix);
    }
    Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=0.5\n");
    {
      ConsoleCapture console;
      if (!Start()) ADD_FAILURE() << "run " << n << ": the command table was refused";
      outcome.console += console.Finish();
    }
    outcome.failed_before_start_ended = Allocator().Injected_Failures() != 0;
    outcome.console += Load_Level();  // a changed period: a game log line

    Match match;
    match.Sell("costly", 300, 300);
    GameObjectRecord& victim = match.Spawn(1, 0);
    GameObjectRecord& enemy = match.Spawn(2, 1);
    match.Attach(victim, "vantor_block_refill", "first,second");
    match.Advance(0.05);
    match.Hit(victim, &enemy, 60, 30);
    match.Advance(0.1);
    {
      ConsoleCapture console;
      match.Spawn(1, 0, "free");  // a switch to a free character during combat: a page line
      outcome.console += console.Finish();
    }
    match.Spawn(2, 1, "costly");
    match.Advance(1);

    // Round two: a new level, whatever happened before.
    outcome.failed_before_round_two = Allocator().Injected_Failures() != 0;
    Host().Remove_All_Objects();
    outcome.second_level = Load_Level();
    outcome.console += outcome.second_level;
    const size_t from = Events().size();
    GameObjectRecord& second_victim = match.Spawn(3, 0);
    GameObjectRecord& second_enemy = match.Spawn(4, 1);
    match.Advance(0.05);
    match.Hit(second_victim, &second_enemy, 50, 50);
    match.Advance(1);
    outcome.round_two_events.assign(Events().begin() + from, Events().end());
    outcome.console += Stop();
    return outcome;
  }

  static ScriptHost& Host() { return ScriptHost::Instance(); }

  // What a real host shows when Create_Script answers null: the script is not attached.
  static bool Is_Expected_Fault(const std::string& fault) {
    return fault.rfind("attach ", 0) == 0 && fault.find(": no such script") != std::string::npos;
  }
};

TEST_P(AllocationFailureTest, AFailedAllocationIsContained) {
  const int n = GetParam();
  const uint64_t before = Allocator().Mark();
  const Outcome outcome = Play(n);
  const uint64_t made = Allocator().Mark() - before;
  const std::string run = "run failing allocation " + std::to_string(n);

  // The n-th allocation failed, or the run made fewer than n.
  EXPECT_TRUE(Allocator().Injected_Failures() == 1 || made < uint64_t(n))
      << run << ": " << Allocator().Injected_Failures() << " failures injected, " << made << " allocations made";
  for (const std::string& fault : Take_Faults()) {
    EXPECT_TRUE(Allocator().Injected_Failures() == 1 && Is_Expected_Fault(fault)) << run << ": " << fault;
  }

  // The console lines come whatever failed. The period is the file's; or 8 seconds without
  // the settings object, or 1 second (as without the file) without its file names or a copy
  // of the file, for a failure at start or at the first level load, and then a line may say
  // that the file could not be copied. The second level load reads the file again, unless
  // the failure came at start.
  EXPECT_EQ(outcome.console.find(Load_Line), 0u) << run << ":\n" << outcome.console;
  const std::string time_line_start = Time_Line("").substr(0, Time_Line("").size() - 1);
  size_t time_lines = 0;
  for (size_t at = outcome.console.find(time_line_start); at != std::string::npos;
       at = outcome.console.find(time_line_start, at + 1))
    ++time_lines;
  EXPECT_EQ(time_lines, 2u) << run << ":\n" << outcome.console;
  if (outcome.failed_before_start_ended) {
    EXPECT_TRUE(outcome.second_level == Time_Line("0.500000") || outcome.second_level == Time_Line("1.000000") ||
                outcome.second_level == Time_Line("1.000000") + Copy_Not_Made_Line() ||
                outcome.second_level == Time_Line("8.000000"))
        << run << ": " << outcome.second_level;
  } else {
    EXPECT_EQ(outcome.second_level, Time_Line("0.500000")) << run;
  }
  EXPECT_NE(outcome.console.find(Unload_Line), std::string::npos) << run << ":\n" << outcome.console;

  // A failure in the first round, after start, leaves the second round whole: a hit starts
  // a countdown of half a second, which ends.
  if (outcome.failed_before_round_two && !outcome.failed_before_start_ended) {
    const auto& events = outcome.round_two_events;
    const auto created = std::find_if(events.begin(), events.end(), [](const std::string& e) {
      return e.rfind("DamagedSetter on ", 0) == 0 && e.find(": created") != std::string::npos;
    });
    EXPECT_NE(created, events.end()) << run << ": no countdown in the second round";
    EXPECT_NE(std::find_if(created, events.end(),
                           [](const std::string& e) { return e.find("destroy requested") != std::string::npos; }),
              events.end())
        << run << ": the second round's countdown never ended";
  }
  // Checked by the fixture afterwards: no block of the plug-in left, no faulty release.
}

INSTANTIATE_TEST_SUITE_P(EachAllocationInTurn, AllocationFailureTest, ::testing::Range(1, Max_Failed_Allocation + 1),
                         [](const auto& info) { return "Allocation" + std::to_string(info.param); });

using AllocationCountTest = AllocationFailureTest;

// Without a failure the scenario makes fewer allocations than the runs above fail in turn,
// so every allocation of it has failed in one run.
TEST_F(AllocationCountTest, TheRunsCoverEveryAllocationOfTheScenario) {
  const uint64_t before = Allocator().Mark();
  const Outcome outcome = Play(0);
  const uint64_t made = Allocator().Mark() - before;
  EXPECT_EQ(Allocator().Injected_Failures(), 0u);
  EXPECT_LT(made, uint64_t(Max_Failed_Allocation)) << "allocations of the scenario, the host's own included";
  EXPECT_NE(outcome.console.find(Time_Line("0.500000")), std::string::npos) << outcome.console;
  std::printf("allocations in the scenario: %llu\n", static_cast<unsigned long long>(made));
}

}  // namespace
}  // namespace sim
