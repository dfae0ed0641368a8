#pragma once
// A started server with the framework's game log on, whose level loads read the settings
// file a test writes, for the listeners of a period's life that a settings key turns on
// (the combat trail, the combat messages); and a match with every kind of period event, whose
// record of what the host saw shows whether a listener that is off costs the host anything.
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/refill_guard_fixture.h"
#include "tests/sim/checked_entry.h"
#include "tests/sim/console_capture.h"
#include "tests/sim/host_faults.h"
#include "tests/sim/server_files.h"

namespace sim {

// What a match costs the host, all of it: the host routines called in order, what the
// host saw (scripts, timers, console, health and armor set), the allocations, the game log.
struct MatchRecord {
  std::vector<std::string> calls, events;
  uint64_t allocations = 0;
  std::string game_log;
};

class PeriodListenerTest : public GuardTest {
 protected:
  static constexpr const char* Log_Prefix = "gamelog";

  // A settings file of a 1-second period, which keeps the cases short: a period ends at its
  // 101st tick. The keys follow.
  static std::string Settings(const std::string& keys) { return "[General]\nTimeBeforeRefillIsAllowed=1\n" + keys; }

  void SetUp() override {
    ASSERT_TRUE(Load_Into(Host_Build()));
    settings_.Game_Log_Enabled() = 1;
    settings_.Game_Log_Name().Assign(Log_Prefix);
    data_.Set_Section_Name(Framework_Section_Name);
    match_ = Match{};
  }

  // Start, with the settings file, and the first level load.
  void Start_With(const std::string& settings_file) {
    Write_File("Brakewater.ini", settings_file);
    ASSERT_TRUE(Start());
    Load_Level();
    Clear_Events();
  }

  // A level load; answers its console lines.
  std::string Load_Level() {
    ConsoleCapture console;
    Call().SSGM_Level_Loaded_Hook();
    return console.Finish();
  }

  // Player 7 of team 0, hit by player 8 of team 1 on foot 0.05 s after both came, down to
  // 60 health and 30 armor: the period that most cases start from.
  struct Fight {
    GameObjectRecord& victim;
    GameObjectRecord& enemy;
  };
  static Fight Hit_By_Enemy(Match& m) {
    GameObjectRecord& victim = m.Spawn(7, 0);
    GameObjectRecord& enemy = m.Spawn(8, 1);
    m.Advance(0.05);
    m.Hit(victim, &enemy, 60, 30);
    return Fight{victim, enemy};
  }

  // After a case of a table played on the running level: the host saw no fault but a
  // script asked for that is gone, and the next case starts on a fresh level with no
  // allocation failing.
  void Next_Case(const std::string& which) {
    for (const std::string& fault : Take_Faults())
      EXPECT_NE(fault.find(": no such script"), std::string::npos) << which << ": " << fault;
    Host().Remove_All_Objects();
    Load_Level();
    Allocator().Fail_Allocation(0);
  }

  // Player 20 is hit by player 21 in three levels, each hit 0.05 s after its level load and
  // each period running 0.2 s into the next load: the levels of the framework's own section,
  // of the section "Other.lvl", and of its own again; the last period runs out.
  void Play_Across_Two_Level_Loads() {
    GameObjectRecord& victim = M().Spawn(20, 0);
    GameObjectRecord& enemy = M().Spawn(21, 1);
    M().Advance(0.05);
    M().Hit(victim, &enemy, 50, 50);
    M().Advance(0.2);
    data_.Set_Section_Name("Other.lvl");
    Load_Level();
    M().Advance(0.05);
    M().Hit(victim, &enemy, 40, 30);
    M().Advance(0.2);
    data_.Set_Section_Name(Framework_Section_Name);
    Load_Level();
    M().Advance(0.05);
    M().Hit(victim, &enemy, 30, 20);
    M().Advance(1.1);
  }

  // Object ids grow over the process, and so do the timer numbers of gaps: each object id
  // becomes #1, #2, ... and each timer number T1, T2, ... in the order of first mention,
  // apart, so that a timer number equal to some object's id is not taken for that object.
  static std::vector<std::string> Numbered_Objects(const std::vector<std::string>& events) {
    std::map<std::string, std::string> objects, timers;
    const std::regex id("(timer )?\\b([0-9]{4,})\\b");
    std::vector<std::string> numbered;
    for (const std::string& event : events) {
      std::string out;
      std::sregex_iterator at(event.begin(), event.end(), id), end;
      size_t done = 0;
      for (; at != end; ++at) {
        out += event.substr(done, size_t(at->position()) - done);
        const bool timer = (*at)[1].matched;
        auto& numbers = timer ? timers : objects;
        const std::string mark = timer ? "timer T" : "#";
        out += numbers.try_emplace((*at)[2].str(), mark + std::to_string(numbers.size() + 1)).first->second;
        done = size_t(at->position() + at->length());
      }
      numbered.push_back(out + event.substr(done));
    }
    return numbered;
  }

  // A match with every kind of period event in it: starts, restarts, switches in both orders
  // and late, a death, a player who leaves, a period that runs out, a level load with a
  // period running; and a hit by an enemy in a tank, which starts a period only where
  // CombatFromVehicles is on.
  MatchRecord Play_Match(const std::string& settings_file) {
    Start_With(settings_file);
    const size_t log_before = Game_Log(Log_Prefix).size();
    MatchRecord record;
    const uint64_t mark = Allocator().Mark();
    Record_Host_Calls(&record.calls);
    Match& m = M();
    m.Sell("costly", 300, 300);
    GameObjectRecord* a = &m.Spawn(1, 0);
    GameObjectRecord* b = &m.Spawn(2, 1);
    GameObjectRecord* c = &m.Spawn(3, 1);
    GameObjectRecord& driver = m.Spawn(5, 0);
    Match::Enter_Vehicle(driver, m.Vehicle());
    m.Advance(0.05);
    m.Hit(*a, b, 60, 30);
    m.Hit(*c, &m.Thing(), 70, 70);
    m.Hit(*b, &driver, 80, 80);
    m.Advance(0.3);
    m.Hit(*a, c, 50, 30);
    a = &m.Switch(*a, SwitchOrder::NewFirst, "free");
    m.Advance(0.2);
    a = &m.Switch(*a, SwitchOrder::OldFirst, "costly");
    m.Advance(0.1);
    a = &m.Switch_Late(*a, 0.04, "free");
    m.Hit(*b, a, 20, 0);
    m.Advance(0.3);
    m.Kill(*b, a);
    m.Leave(*c);
    m.Advance(1.2);
    m.Hit(*a, &m.Spawn(4, 1), 10, 10);
    Load_Level();
    m.Advance(0.5);
    Record_Host_Calls(nullptr);
    record.events = Numbered_Objects(Events());
    record.allocations = Allocator().Allocations_Since(mark);
    record.game_log = Game_Log(Log_Prefix).substr(log_before);
    return record;
  }

  // The match played twice, each time on a server that starts afresh and loads the plug-in
  // anew, with each settings file.
  std::pair<MatchRecord, MatchRecord> Play_Match_Twice(const std::string& first, const std::string& second) {
    MatchRecord one = Play_Match(first);
    HostTest::TearDown();
    SetUp();
    return {std::move(one), Play_Match(second)};
  }
};

}  // namespace sim
