// The combat messages: with CombatMessages=1 a player is paged once when his combat period
// starts from out of combat and once when it ends and he can refill again; never for a
// restart, a tick or the ends he cannot or need not hear of. With it off the plug-in makes
// exactly the host calls, lines and allocations it makes without the key.
#include <functional>

#include "tests/e2e/period_listener_fixture.h"

namespace sim {
namespace {

// The pages as the console gets them, the one place the tests spell them.
constexpr const char* In_Combat_Text = "You are in combat: health and armor will not refill until ";
constexpr const char* In_Combat_End = " seconds after the last enemy hit.";
constexpr const char* Out_Of_Combat_Text = "You are out of combat: health and armor can refill again.";
constexpr const char* Switch_Text = "You switched to a free character during combat, ";

class CombatMessagesTest : public PeriodListenerTest {
 protected:
  // The pages since the index of the log, each as "in <player> <seconds>", "out <player>" or
  // "switch <player>"; any other console line whole.
  static std::vector<std::string> Paged(size_t from = 0) {
    std::vector<std::string> told;
    const std::string command = "console: ppage ";
    for (const std::string& line : Logged_From(from, "console: ")) {
      const size_t text = line.find(' ', command.size());
      if (line.rfind(command, 0) != 0 || text == std::string::npos) {
        told.push_back(line);
        continue;
      }
      const std::string player = line.substr(command.size(), text - command.size());
      const std::string said = line.substr(text + 1);
      const std::string in = In_Combat_Text, in_end = In_Combat_End;
      if (said.rfind(in, 0) == 0 && said.size() > in.size() + in_end.size() &&
          said.compare(said.size() - in_end.size(), in_end.size(), in_end) == 0)
        told.push_back("in " + player + " " + said.substr(in.size(), said.size() - in.size() - in_end.size()));
      else if (said == Out_Of_Combat_Text)
        told.push_back("out " + player);
      else if (said.rfind(Switch_Text, 0) == 0)
        told.push_back("switch " + player);
      else
        told.push_back(line);
    }
    return told;
  }
};

using Told = std::vector<std::string>;

// The exact lines the console gets, and that each page fits the console's 255 characters.
TEST_F(CombatMessagesTest, TheConsoleGetsThePageCommandForThePlayer) {
  Start_With(Settings("CombatMessages=1\n"));
  [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(M());
  M().Advance(1.1);
  const std::vector<std::string> pages = Pages();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], "console: ppage 7 " + std::string(In_Combat_Text) + "1.00" + In_Combat_End);
  EXPECT_EQ(pages[1], "console: ppage 7 " + std::string(Out_Of_Combat_Text));
}

struct PagesCase {
  const char* what;
  // Plays the case for the victim, player 7, and answers the pages it must send.
  std::function<Told(CombatMessagesTest&, Match&)> play;
};

// Each case on a fresh level, with its own players; no page but its own.
TEST_F(CombatMessagesTest, EachStepOfAPeriodSendsItsPagesOrNone) {
  Start_With(Settings("CombatMessages=1\n"));
  const std::string in_7 = "in 7 1.00", out_7 = "out 7", switch_7 = "switch 7";
  const PagesCase cases[] = {
      {"a hit by an enemy on foot starts a period, which runs out",
       [&](CombatMessagesTest&, Match& m) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.9);
         EXPECT_EQ(Paged(), Told{in_7}) << "none before the end";
         m.Advance(0.2);
         return Told{in_7, out_7};
       }},
      {"restarts page nothing, nor do hits that start nothing",
       [&](CombatMessagesTest&, Match& m) {
         GameObjectRecord& victim = m.Spawn(7, 0);
         GameObjectRecord& enemy = m.Spawn(8, 1);
         GameObjectRecord& mate = m.Spawn(9, 0);
         GameObjectRecord& driver = m.Spawn(10, 1);
         Match::Enter_Vehicle(driver, m.Vehicle());
         m.Advance(0.05);
         m.Hit(victim, &mate, 90, 90);
         m.Hit(victim, &driver, 80, 80);
         m.Hit(victim, nullptr, 75, 80);
         m.Hit(victim, &enemy, 60, 30);
         for (int hit = 0; hit < 5; ++hit) {
           m.Advance(0.5);
           m.Hit(victim, &enemy, 50, 20);
           m.Hit(victim, &mate, 45, 20);
         }
         m.Advance(1.1);
         return Told{in_7, out_7};
       }},
      {"an object that no player controls starts one for team 1",
       [&](CombatMessagesTest&, Match& m) {
         GameObjectRecord& victim = m.Spawn(7, 1);
         m.Spawn(8, 0);
         m.Advance(0.05);
         m.Hit(victim, &m.Thing(), 25, 100);
         m.Advance(1.1);
         return Told{in_7, out_7};
       }},
      {"a switch to a free character sends the switch page alone",
       [&](CombatMessagesTest&, Match& m) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.25);
         m.Switch(victim, SwitchOrder::NewFirst, "free");
         m.Advance(1.1);
         return Told{in_7, switch_7, out_7};
       }},
      {"a switch to a costly character, the old soldier removed 0.05 s before, sends none",
       [&](CombatMessagesTest&, Match& m) {
         m.Sell("costly", 300, 300);
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.25);
         m.Switch_Late(victim, 0.05, "costly");
         m.Advance(0.6);
         EXPECT_EQ(Paged(), Told{in_7}) << "the period goes on on the new soldier";
         m.Advance(0.2);
         return Told{in_7, out_7};
       }},
      {"the soldier dies: no page, and his next soldier's period is a new one",
       [&](CombatMessagesTest&, Match& m) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.2);
         m.Kill(victim, &enemy);
         m.Remove(victim);
         GameObjectRecord& next = m.Spawn(7, 0);
         m.Advance(1.1);
         m.Hit(next, &enemy, 50, 50);
         m.Advance(1.1);
         return Told{in_7, in_7, out_7};
       }},
      {"a level load",
       [&](CombatMessagesTest&, Match& m) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.2);
         Load_Level();
         m.Advance(1.1);
         return Told{in_7};
       }},
      {"a level change as the server makes it: every soldier removed, then the level load",
       [&](CombatMessagesTest&, Match& m) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Hit(enemy, &victim, 70, 70);
         m.Advance(0.2);
         Host().Remove_All_Objects();
         Load_Level();
         m.Advance(1.1);
         return Told{in_7, "in 8 1.00"};
       }},
      {"the player leaves: no new soldier within 0.25 s",
       [&](CombatMessagesTest&, Match& m) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.2);
         m.Leave(victim);
         m.Advance(1.1);
         return Told{in_7};
       }},
      {"the player leaves 0.9 s into the period, which runs out in the quarter second after",
       [&](CombatMessagesTest&, Match& m) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.9);
         m.Leave(victim);
         m.Advance(0.5);
         return Told{in_7, out_7};
       }},
      {"no other soldier on the server to count the gap",
       [&](CombatMessagesTest&, Match& m) {
         GameObjectRecord& victim = m.Spawn(7, 1);
         m.Advance(0.05);
         m.Hit(victim, &m.Thing(), 60, 30);
         m.Advance(0.2);
         m.Switch_Late(victim, 0.05, "free");
         m.Advance(1.1);
         return Told{in_7};
       }},
      {"no memory for the countdown of a restart: he can refill at once, and is told",
       [&](CombatMessagesTest&, Match& m) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.2);
         Allocator().Fail_Allocation(1);  // the new countdown
         m.Hit(victim, &enemy, 50, 20);
         EXPECT_EQ(Allocator().Injected_Failures(), 1u);
         EXPECT_EQ(Paged(), (Told{in_7, out_7})) << "at the hit";
         m.Advance(1.1);
         return Told{in_7, out_7};
       }},
      {"no memory for the countdown that takes a period over at a free switch",
       [&](CombatMessagesTest&, Match& m) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.2);
         // The new soldier's script, the switch page, then the countdown.
         Allocator().Fail_Allocation(3);
         m.Switch(victim, SwitchOrder::NewFirst, "free");
         EXPECT_EQ(Allocator().Injected_Failures(), 1u);
         EXPECT_EQ(Paged(), (Told{in_7, switch_7, out_7})) << "at the switch";
         m.Advance(1.1);
         return Told{in_7, switch_7, out_7};
       }},
      {"a countdown that the server attaches by name, after a hit's period",
       [&](CombatMessagesTest&, Match& m) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(1.1);
         m.Attach(victim, "DamagedSetter");
         m.Advance(1.1);
         return Told{in_7, out_7, in_7, out_7};
       }},
      {"two players hit each other: each is paged for his own period",
       [&](CombatMessagesTest&, Match& m) {
         [[maybe_unused]] auto [victim, enemy] = Hit_By_Enemy(m);
         m.Advance(0.3);
         m.Hit(enemy, &victim, 70, 70);
         m.Advance(0.3);
         m.Hit(victim, &enemy, 40, 20);
         m.Hit(enemy, &victim, 30, 20);
         m.Advance(1.1);
         return Told{in_7, "in 8 1.00", out_7, "out 8"};
       }},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    Clear_Events();
    const Told expected = cases[i].play(*this, M());
    EXPECT_EQ(Paged(), expected) << "case " << i << ": " << cases[i].what;
    Next_Case("case " + std::to_string(i));
  }
}

// The period the level load puts in force decides: a period that ends at its first tick
// (0.01 s or less) would page twice for every hit, so none is paged; a longer one is, with
// its seconds, also a period far beyond any fight, whose page stays within 255 characters.
TEST_F(CombatMessagesTest, APeriodOfOneTickOrLessPagesNothing) {
  struct {
    const char* period;
    Told told;
  } const cases[] = {
      {"0", {}},
      {"-2", {}},
      {"0.005", {}},
      {"0.01", {}},
      {"0.02", {"in 2000000001 0.02", "out 2000000001"}},
      {"2.5", {"in 2000000001 2.50"}},
      {"1e30", {"in 2000000001 1000000015047466219876688855040.00"}},
  };
  Start_With(Settings("CombatMessages=1\n"));
  for (const auto& c : cases) {
    Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=" + std::string(c.period) + "\nCombatMessages=1\n");
    Load_Level();
    Clear_Events();
    GameObjectRecord& victim = M().Spawn(2000000001, 0);
    GameObjectRecord& enemy = M().Spawn(2000000002, 1);
    M().Advance(0.05);
    M().Hit(victim, &enemy, 50, 50);
    M().Advance(0.5);
    EXPECT_EQ(Paged(), c.told) << "period " << c.period;
    Host().Remove_All_Objects();
  }
}

// The framework's section of the level decides: on for one level, off for the next. A period
// that runs across a level load is ended by it, unpaged, and the next one is paged only where
// the pages are on.
TEST_F(CombatMessagesTest, TheFrameworksSectionTurnsThemOnForOneLevel) {
  Start_With(Settings("CombatMessages=0\n[Other.lvl]\nCombatMessages=1\n"));
  Play_Across_Two_Level_Loads();
  EXPECT_EQ(Paged(), Told{"in 20 1.00"});
}

// A full server: the 129th player at once is not guarded and never paged; the 128 are, each
// once for the start and once for the end of his period.
TEST_F(CombatMessagesTest, APlayerBeyondTheTableIsNeverPaged) {
  Start_With(Settings("CombatMessages=1\n"));
  constexpr int32_t Guarded = 128;
  std::vector<GameObjectRecord*> soldiers;
  for (int32_t n = 0; n < Guarded; ++n) soldiers.push_back(&M().Spawn(1000 + n, n % 2));
  GameObjectRecord& extra = M().Spawn(2000, 0);
  M().Advance(0.05);
  for (int32_t n = 0; n < Guarded; ++n) M().Hit(*soldiers[size_t(n)], soldiers[size_t(n ^ 1)], 50, 50);
  M().Hit(extra, soldiers[1], 50, 50);
  M().Advance(1.1);
  const Told told = Paged();
  ASSERT_EQ(told.size(), size_t(2 * Guarded));
  for (int32_t n = 0; n < Guarded; ++n) {
    EXPECT_EQ(told[size_t(n)], "in " + std::to_string(1000 + n) + " 1.00");
    EXPECT_EQ(told[size_t(Guarded + n)], "out " + std::to_string(1000 + n));
  }
}

struct OffCase {
  const char* what;
  std::string settings, without_key;  // the settings file, and the same without the key
};

using MessagesOffTest = PeriodListenerTest;

// Off, whether by 0, a value that is neither 0 nor 1, another level's section, or a period
// of one tick, the match makes the host calls, lines and allocations it makes without the key.
TEST_F(MessagesOffTest, OffMakesTheSameHostCallsLinesAndAllocationsAsNoKey) {
  const std::string tick_period = "[General]\nTimeBeforeRefillIsAllowed=0.01\n";
  const OffCase cases[] = {
      {"0", Settings("CombatMessages=0\n"), Settings("")},
      {"2", Settings("CombatMessages=2\n"), Settings("")},
      {"1 in another level's section", Settings("[Other.lvl]\nCombatMessages=1\n"), Settings("")},
      {"1 with a period of one tick", tick_period + "CombatMessages=1\n", tick_period},
  };
  for (const OffCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [off, no_key] = Play_Match_Twice(c.settings, c.without_key);
    ASSERT_GT(no_key.calls.size(), 300u) << "the match calls the host";
    EXPECT_EQ(off.calls, no_key.calls);
    EXPECT_EQ(off.events, no_key.events);
    EXPECT_EQ(off.allocations, no_key.allocations);
    HostTest::TearDown();
    SetUp();
  }
}

// On, the same match pages its players; what the host sees besides is what it sees with the
// pages off, and the host calls besides the pages' own (the console command, the text's
// block) are those of any listener in force, the combat trail's.
TEST_F(MessagesOffTest, OnlyThePagesOnSendPages) {
  const auto [on, off] = Play_Match_Twice(Settings("CombatMessages=1\n"), Settings("CombatMessages=0\n"));
  HostTest::TearDown();
  SetUp();
  const MatchRecord trail = Play_Match(Settings("CombatTrail=1\n"));
  auto is_new_page = [](const std::string& event) {
    return event.rfind("console: ppage ", 0) == 0 && event.find(" You switched ") == std::string::npos;
  };
  std::vector<std::string> new_pages, rest;
  for (const std::string& event : on.events) {
    if (is_new_page(event))
      new_pages.push_back(event.substr(0, event.find(" You are ") + 11));  // the player and "in" or "ou"
    else
      rest.push_back(event);
  }
  // Player 1 is paged for his start, switches twice to a free character (paged as ever),
  // runs out, and starts again before the level load ends it; 3 starts and leaves 0.9 s in,
  // so his period runs out in the quarter second after and he is paged though gone; 2 starts
  // and dies.
  EXPECT_EQ(new_pages, (std::vector<std::string>{"console: ppage 1 You are in", "console: ppage 3 You are in",
                                                 "console: ppage 2 You are in", "console: ppage 3 You are ou",
                                                 "console: ppage 1 You are ou", "console: ppage 1 You are in"}));
  EXPECT_EQ(rest, off.events);
  auto without_pages = [](std::vector<std::string> calls) {
    calls.erase(std::remove_if(calls.begin(), calls.end(),
                               [](const std::string& c) {
                                 return c == "Host_New" || c == "Host_Delete" || c == "Run_Console_Command";
                               }),
                calls.end());
    return calls;
  };
  EXPECT_EQ(without_pages(on.calls), without_pages(trail.calls));
  EXPECT_NE(without_pages(on.calls), without_pages(off.calls)) << "the damagers' ids, asked for any listener";
}

}  // namespace
}  // namespace sim
