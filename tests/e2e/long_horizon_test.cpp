// One load of the plug-in runs more gaps, periods, joins and leaves than the guard's
// numbering and its table hold: the gap timers' sequence wraps, and more players leave and
// join than the table has entries. A new soldier up to a quarter second late still takes
// his period over, and a leaver's period still ends, freeing his place, after the wrap as
// before it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/refill_guard_fixture.h"
#include "tests/sim/console_capture.h"

namespace sim {
namespace {

// What the test exceeds. The guard numbers the timer of a gap 1000 + its entry + 128 x its
// sequence, and the sequence goes round after this many gaps; the table holds this many
// players. A change of either shows here: the run must see the whole sequence, and its
// wrap, in the timer numbers the host receives.
constexpr int Gap_Sequences = 4096;
constexpr int Table_Entries = 128;
constexpr int First_Gap_Timer = 1000;

constexpr int Places = Table_Entries;   // the server is full all the time
constexpr int Leavers_Per_Round = 3;
constexpr double Combat_Time = 600;     // no period runs out during the run
constexpr double Tick = 0.01;
// The delays of the new soldiers, round after round, up to the quarter second: each longer
// than the pages' tolerance, so that a gap left uncounted shows.
constexpr double Delays[] = {0.05, 0.25, 0.1, 0.15};

class LongHorizonTest : public GuardTest {
 protected:
  GameObjectRecord* soldier_[Places] = {};
  int32_t id_[Places] = {};
  double hit_at_[Places] = {};   // the start of the place's current period; < 0: none
  float health_[Places] = {}, armor_[Places] = {};
  double left_at_[Places] = {};  // the place's player left then; < 0: he is on the server
  int32_t next_id_ = 70000;

  int32_t New_Id() {
    next_id_ += 7919 * 13;  // ids only grow, past 65535 and towards 2^31
    return next_id_;
  }

  // A soldier of the other team: the places of odd distance.
  GameObjectRecord* Enemy_Of(int place) {
    for (int step = 1; step < Places; step += 2)
      if (GameObjectRecord* enemy = soldier_[(place + step) % Places]) return enemy;
    return nullptr;
  }

  void Hit(int place, int round) {
    health_[place] = float(1 + (round * 7 + place) % 100);
    armor_[place] = float((round * 3 + place) % 101);
    GameObjectRecord* enemy = Enemy_Of(place);
    ASSERT_NE(enemy, nullptr);
    M().Hit(*soldier_[place], enemy, health_[place], armor_[place]);
    hit_at_[place] = M().Now();
  }
};

TEST_F(LongHorizonTest, GapsJoinsAndLeavesBeyondTheGuardsNumberingAndTableStillFollowTheRules) {
  ConsoleCapture console;
  Load_Level_With_Combat_Time("600");
  for (int place = 0; place < Places; ++place) {
    id_[place] = New_Id();
    left_at_[place] = -1;
    soldier_[place] = &M().Spawn(id_[place], place % 2);
  }
  M().Advance(0.05);
  for (int place = 0; place < Places; ++place) Hit(place, 0);

  int gaps = 0, leaves = 0, joins = 0, highest_sequence = -1, failures = 0;
  bool wrapped = false;
  std::vector<std::string> differences;  // told once the console is no longer captured
  auto failure = [&](const std::string& what) {
    if (++failures <= 10) differences.push_back(what);
  };
  for (int round = 1; failures == 0 && (gaps < Gap_Sequences + 4 * Places || leaves < 2 * Table_Entries); ++round) {
    M().Advance(0.01);
    Clear_Events();
    // Joins: a new player in the place of one who left a while ago.
    for (int place = 0; place < Places; ++place) {
      if (left_at_[place] < 0 || M().Now() - left_at_[place] < 0.27) continue;
      id_[place] = New_Id();
      left_at_[place] = -1;
      const size_t from = Events().size();
      soldier_[place] = &M().Spawn(id_[place], place % 2);
      ++joins;
      if (!Pages(from).empty() || Count(Id(*soldier_[place]) + ": health set", from) != 0)
        failure("round " + std::to_string(round) + ": player " + std::to_string(id_[place]) +
                " joins held by an earlier period");
      hit_at_[place] = -1;
    }
    // Half the server loses its soldiers in one moment, each in a period: some of them leave.
    const double delay = Delays[round % std::size(Delays)];
    const double removal = M().Now();
    std::vector<int> late;
    for (int place = round % 2; place < Places; place += 2) {
      if (!soldier_[place] || hit_at_[place] < 0) continue;
      ++gaps;
      const int in_group = place / 2;  // the leavers go round the group
      if ((in_group + round * Leavers_Per_Round) % (Places / 2) < Leavers_Per_Round) {
        M().Leave(*soldier_[place]);
        left_at_[place] = removal;
        ++leaves;
      } else {
        M().Remove(*soldier_[place]);
        late.push_back(place);
      }
      soldier_[place] = nullptr;
    }
    M().Advance(delay);
    for (const int place : late) {
      const size_t from = Events().size();
      soldier_[place] = &M().Spawn(id_[place], place % 2);
      const std::string which = "round " + std::to_string(round) + " (gap " + std::to_string(gaps) + "), player " +
                                std::to_string(id_[place]) + " " + At(delay) + " s late";
      const std::vector<std::string> pages = Pages(from);
      const double expected = Combat_Time - (M().Now() - hit_at_[place]);
      if (pages.size() != 1 || std::abs(Paged_Seconds(pages[0]) - expected) > 2 * Tick + 1e-3)
        failure(which + ": " + (pages.empty() ? std::string("no page") : pages[0]) + ", expected about " +
                std::to_string(expected) + " seconds");
      else if (!Logged(Id(*soldier_[place]) + ": health set to " + At(health_[place]), from) ||
               !Logged(Id(*soldier_[place]) + ": armor set to " + At(armor_[place]), from))
        failure(which + ": not held at " + At(health_[place]) + " and " + At(armor_[place]));
    }
    // The gap timers the host ran this round: their sequence numbers, in order.
    for (const std::string& event : Logged_From(0, "vantor_combat_player on ")) {
      const size_t at = event.find(": timer ");
      const int number = at == std::string::npos ? 0 : std::atoi(event.c_str() + at + 8);
      if (number < First_Gap_Timer) continue;
      const int sequence = (number - First_Gap_Timer) / Table_Entries;
      if (highest_sequence == Gap_Sequences - 1 && sequence < Places) wrapped = true;
      highest_sequence = std::max(highest_sequence, sequence);
    }
    // A new period for every new soldier, with fractions of its own.
    M().Advance(0.01);
    for (int place = 0; place < Places; ++place)
      if (soldier_[place] && (hit_at_[place] < 0 || std::find(late.begin(), late.end(), place) != late.end()))
        Hit(place, round);
  }
  const std::string lines = console.Finish();
  for (const std::string& difference : differences) ADD_FAILURE() << difference;
  std::printf("long horizon: %d gaps, %d leaves, %d joins in one load; gap sequence up to %d%s\n", gaps, leaves,
              joins, highest_sequence, wrapped ? ", then from 0 again" : "");
  EXPECT_EQ(failures, 0) << "the first ten are shown";
  EXPECT_EQ(highest_sequence, Gap_Sequences - 1) << "the gap sequence's range differs from the one stated here";
  EXPECT_TRUE(wrapped) << "the run did not go round the gap sequence";
  EXPECT_GT(joins, Table_Entries) << "more players joined than the table holds";
  EXPECT_EQ(lines.find("more than 128 players"), std::string::npos) << "a leaver's place stayed taken:\n" << lines;
}

}  // namespace
}  // namespace sim
