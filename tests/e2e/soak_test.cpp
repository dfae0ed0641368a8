// A full server through many levels: 128 players on two teams, with ids spread over the
// whole range, random (seeded) hits from enemies on foot, from enemies in a vehicle, from a
// vehicle itself, from team mates and from nobody; switches to free and to costly
// characters, with the host creating the new soldier before or after it removes the old
// one, at once or some frames later; deaths, soldiers removed without dying, players who
// leave and new players of new ids who take their places; refills; level loads and edits
// of the settings file, which turn the combat messages and the hits from vehicles
// (CombatFromVehicles) on and off. After every step the
// host's side (every soldier's health and armor, the countdowns on the soldiers, each page
// on a switch, and the combat messages' pages of the step) must be what a model of the
// rules says, and each new soldier must show
// what the player should see by the clock: the period's remainder and its start fractions,
// or a clean arrival. The fixture then fails on any guard-page fault, faulty release or
// block of the plug-in left after stop.
//
// Each seed in Seeds runs BW_SOAK_LEVELS levels (default 4) of BW_SOAK_SECONDS simulated
// seconds each (default 3). BW_SOAK_SEED runs that seed alone; BW_SOAK_DAY=1 runs one seed
// (BW_SOAK_SEED, or the first) for a simulated day: 24 levels of an hour.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/combat_rules_model.h"
#include "tests/e2e/refill_guard_fixture.h"
#include "tests/sim/host_world.h"

namespace sim {
namespace {

int Size_From(const char* variable, int fallback) {
  const char* text = std::getenv(variable);
  const int value = text ? std::atoi(text) : 0;
  return value > 0 ? value : fallback;
}

struct Character {
  const char* preset;
  bool free;
  float max_health, max_armor;  // powers of two, so that every fraction of a whole value is exact
};
const Character Characters[] = {
    {"free", true, 128, 128},               // on no purchase list: free
    {"listed_free", true, 256, 128},        // costs 0 on both teams
    {"costly", false, 256, 256},            // costs on both teams
    {"costly_on_team_1", false, 128, 256},  // costs on one team: not free
};

// Periods the settings file sets, as the host's parser reads them.
const char* const Period_Texts[] = {"0.25", "0.5", "1", "1.5", "0", "-1", "0.75"};

bool Soak_For_A_Day() { return Size_From("BW_SOAK_DAY", 0) > 0; }

// The seeds that make test runs, or the one chosen.
std::vector<uint32_t> Seeds() {
  const std::vector<uint32_t> seeds = {20240307, 7, 1999};
  if (const int chosen = Size_From("BW_SOAK_SEED", 0)) return {uint32_t(chosen)};
  if (Soak_For_A_Day()) return {seeds.front()};
  return seeds;
}

class SoakTest : public GuardTest, public ::testing::WithParamInterface<uint32_t> {
 protected:
  static constexpr int Players = CombatRulesModel::Players;
  static int32_t Team_Of(int player) { return player % 2; }

  std::mt19937 random_{GetParam()};
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

  GameObjectRecord* soldier_[Players] = {};
  uint32_t serial_[Players] = {};       // the model's number of the soldier
  int32_t id_[Players] = {};            // the host's id of the player in each place
  int respawn_step_[Players] = {};      // the step from which the place gets a soldier again
  bool joining_[Players] = {};          // the player left: a new one of a new id comes
  int leave_step_[Players] = {};        // the step at which the player leaves, just after a switch
  GameObjectRecord* tank_ = nullptr;
  bool vehicle_hits_ = false;  // CombatFromVehicles in force in the level
  int failures_ = 0;
  // What the match went through, so that a quiet run cannot pass for a soak.
  struct Seen {
    int periods_started = 0, pages = 0, restores_held = 0, deaths = 0, removals = 0, switches = 0,
        switches_new_first = 0, late_soldiers = 0, late_pages = 0, leaves = 0,
        leaves_just_after_a_switch = 0, judged_held = 0, judged_first_tick = 0, judged_clean = 0,
        in_combat_pages = 0, out_of_combat_pages = 0, pages_to_a_player_gone = 0, levels_paging = 0,
        vehicle_hits_counted = 0, vehicle_hits_uncounted = 0, levels_counting_vehicles = 0;
  } seen_;

  // A new id, any non-negative 32-bit value that no player on the server has.
  int32_t New_Id() {
    for (;;) {
      const int32_t id = std::uniform_int_distribution<int32_t>(0, INT32_MAX)(random_);
      if (std::find(std::begin(id_), std::end(id_), id) == std::end(id_)) return id;
    }
  }

  void Failure(const std::string& what) {
    if (++failures_ <= 10) ADD_FAILURE() << "seed " << GetParam() << " (BW_SOAK_SEED=" << GetParam() << "): " << what;
  }

  void Spawn(CombatRulesModel& model, int player, int step, bool late = false) {
    const Character& character = Characters[Below(std::size(Characters))];
    const bool held = Chance(0.3);
    const size_t from = Events().size();
    const CombatRulesModel::View view = model.Expected_View(player);
    soldier_[player] =
        &M().Spawn(id_[player], Team_Of(player), character.preset, character.max_health, character.max_armor);
    if (held) M().Attach(*soldier_[player], "vantor_block_refill");
    const CombatRulesModel::Spawned expected = model.Spawn(player, Team_Of(player), character.free,
                                                           character.max_health, character.max_armor, held);
    serial_[player] = expected.serial;
    const std::vector<std::string> pages = Switch_Pages(from);
    seen_.pages += expected.paged;
    seen_.late_pages += expected.paged && late;
    const std::string which = "step " + std::to_string(step) + ", player " + std::to_string(id_[player]) +
                              " takes " + character.preset;
    Judge(view, character, player, pages, which);
    if (pages.size() != (expected.paged ? 1u : 0u)) {
      Failure(which + ": " + std::to_string(pages.size()) + " pages, the rules say " + (expected.paged ? "1" : "0"));
      return;
    }
    if (!expected.paged) return;
    int32_t paged_player = -1;
    double seconds = -1;
    if (!Parse_Page(pages[0], &paged_player, &seconds) || paged_player != id_[player] ||
        std::fabs(seconds - expected.paged_seconds) > 2e-6)
      Failure(which + ": page \"" + pages[0] + "\", the rules say " + std::to_string(expected.paged_seconds) +
              " seconds");
  }

  // What the player sees on the new soldier, judged on the clock: in his period, a free
  // character is paged with the true remainder (within a tick for each soldier that carried
  // the count) and restored to the fractions of the period's hit; out of it, a clean arrival.
  void Judge(const CombatRulesModel::View& view, const Character& character, int player,
             const std::vector<std::string>& pages, const std::string& which) {
    const GameObjectRecord& soldier = *soldier_[player];
    switch (view.kind) {
      case CombatRulesModel::View::Either: return;
      case CombatRulesModel::View::Held: {
        if (!character.free) {
          if (!pages.empty()) Failure(which + ": a costly character is paged: " + pages[0]);
          return;
        }
        const float health = Stored(character.max_health * view.health_fraction);
        const float armor = Stored(character.max_armor * view.armor_fraction);
        const double seconds = pages.size() == 1 ? Paged_Seconds(pages[0]) : -1;
        if (seconds < 0 || std::fabs(seconds - view.seconds) > view.tolerance)
          Failure(which + " in combat: " + (pages.empty() ? std::string("no page") : pages[0]) + "; " +
                  std::to_string(view.seconds) + " seconds remain, within " + std::to_string(view.tolerance));
        else if (soldier.Health != health || soldier.Armor != armor)
          Failure(which + " in combat: health " + std::to_string(soldier.Health) + ", armor " +
                  std::to_string(soldier.Armor) + "; held at " + std::to_string(health) + ", " + std::to_string(armor));
        ++seen_.judged_held;
        seen_.judged_first_tick += view.first_tick;
        return;
      }
      case CombatRulesModel::View::Clean:
        if (!pages.empty() || soldier.Health != character.max_health || soldier.Armor != character.max_armor ||
            M().Script_On(*soldier_[player], "DamagedSetter"))
          Failure(which + " out of combat: " + (pages.empty() ? std::string("no page") : pages[0]) + ", health " +
                  std::to_string(soldier.Health) + ", armor " + std::to_string(soldier.Armor) +
                  (M().Script_On(*soldier_[player], "DamagedSetter") ? ", a countdown" : ""));
        ++seen_.judged_clean;
        return;
    }
  }

  // The switch pages since the index of the log.
  static std::vector<std::string> Switch_Pages(size_t from) {
    std::vector<std::string> pages = Pages(from);
    pages.erase(std::remove_if(pages.begin(), pages.end(),
                               [](const std::string& page) { return page.find(" You switched ") == std::string::npos; }),
                pages.end());
    return pages;
  }

  // The combat messages' pages of the step must be those the rules say, as the console got
  // them: the start's with the period in force. Compared sorted: the order of one step's
  // ticks among players is the host's.
  void Judge_Messages(CombatRulesModel& model, int step, const std::string& period_text) {
    const std::string in_text = " You are in combat: health and armor will not refill until ";
    const std::string out_text = " You are out of combat: health and armor can refill again.";
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.2f", double(std::strtof(period_text.c_str(), nullptr)));
    std::vector<std::string> expected, sent;
    for (const CombatRulesModel::Told& told : model.Take_Told()) {
      const std::string page = "console: ppage " + std::to_string(id_[told.player]);
      expected.push_back(told.in_combat ? page + in_text + seconds + " seconds after the last enemy hit."
                                        : page + out_text);
      seen_.in_combat_pages += told.in_combat;
      seen_.out_of_combat_pages += !told.in_combat;
      seen_.pages_to_a_player_gone += !told.in_combat && joining_[told.player];
    }
    for (const std::string& page : Pages())
      if (page.find(" You switched ") == std::string::npos) sent.push_back(page);
    std::sort(expected.begin(), expected.end());
    std::sort(sent.begin(), sent.end());
    if (sent == expected) return;
    std::string said = "step " + std::to_string(step) + ": the combat messages sent";
    for (const std::string& page : sent) said += "\n  " + page;
    said += "\nthe rules say";
    for (const std::string& page : expected) said += "\n  " + page;
    Failure(said);
  }

  static float Stored(float value) {
    volatile float stored = value;
    return stored;
  }

  GameObjectRecord* Random_Alive(int32_t team, int except) {
    for (int tries = 0; tries < 8; ++tries) {
      const int player = Below(Players / 2) * 2 + team;
      if (player != except && soldier_[player]) return soldier_[player];
    }
    return nullptr;
  }

  void Random_Hit(CombatRulesModel& model, int player) {
    GameObjectRecord& victim = *soldier_[player];
    const auto& body = model.Of(player).body;
    const float health = float(1 + Below(int(body.max_health)));
    const float armor = float(Below(int(body.max_armor) + 1));
    const int32_t team = Team_Of(player);
    switch (Below(6)) {
      case 0:
      case 1: {  // an enemy on foot: twice as likely as the others
        GameObjectRecord* enemy = Random_Alive(1 - team, player);
        M().Hit(victim, enemy, health, armor);
        model.Hit(player, health, armor, enemy != nullptr);
        seen_.periods_started += enemy != nullptr;
        return;
      }
      case 2: {  // an enemy in a vehicle: as one on foot where CombatFromVehicles is on
        GameObjectRecord* enemy = Random_Alive(1 - team, player);
        if (enemy) HostWorld::Enter_Vehicle(*enemy, *tank_);
        M().Hit(victim, enemy, health, armor);
        if (enemy) HostWorld::Leave_Vehicle(*enemy);
        model.Hit(player, health, armor, enemy != nullptr && vehicle_hits_);
        seen_.periods_started += enemy != nullptr && vehicle_hits_;
        seen_.vehicle_hits_counted += enemy != nullptr && vehicle_hits_;
        seen_.vehicle_hits_uncounted += enemy != nullptr && !vehicle_hits_;
        return;
      }
      case 3:  // a team mate, or himself
        M().Hit(victim, Chance(0.5) ? Random_Alive(team, player) : &victim, health, armor);
        model.Hit(player, health, armor, false);
        return;
      case 4:  // the vehicle itself: no player, so team 0
        M().Hit(victim, tank_, health, armor);
        model.Hit(player, health, armor, team != 0);
        seen_.periods_started += team != 0;
        return;
      default:  // nobody
        M().Hit(victim, nullptr, health, armor);
        model.Hit(player, health, armor, false);
        return;
    }
  }

  void Compare(const CombatRulesModel& model, int step, bool countdowns) {
    for (int player = 0; player < Players; ++player) {
      if (!soldier_[player]) continue;
      const auto& expected = model.Of(player);
      const std::string which = "step " + std::to_string(step) + ", player " + std::to_string(id_[player]);
      if (soldier_[player]->Health != expected.body.health || soldier_[player]->Armor != expected.body.armor)
        Failure(which + ": health " + std::to_string(soldier_[player]->Health) + ", armor " +
                std::to_string(soldier_[player]->Armor) + "; the rules say " + std::to_string(expected.body.health) +
                ", " + std::to_string(expected.body.armor) + (expected.in_combat ? " (in combat)" : ""));
      if (countdowns && (M().Script_On(*soldier_[player], "DamagedSetter") != nullptr) != expected.counting)
        Failure(which + ": the soldier " + (expected.counting ? "lacks" : "carries") + " a countdown");
    }
  }
};

TEST_P(SoakTest, AFullServerThroughManyLevelsFollowsTheRulesAndLeavesNothingBehind) {
  const bool day = Soak_For_A_Day();
  const int levels = day ? 24 : Size_From("BW_SOAK_LEVELS", 4);
  const int steps_per_level = (day ? 3600 : Size_From("BW_SOAK_SECONDS", 3)) * 100;
  std::printf("soak: seed %u, %d levels of %d steps of 0.01 s, 128 players\n", GetParam(), levels, steps_per_level);
  M().Sell("listed_free", 0, 0);
  M().Sell("costly", 300, 300);
  M().Sell("costly_on_team_1", 0, 200);

  CombatRulesModel model(8.0f);
  int64_t now_us = 0;
  auto advance = [&](int64_t us) {
    M().Advance(us / 1e6);
    now_us += us;
    model.Advance_To(now_us);
  };
  // The period, the combat messages and the hits from vehicles, as the settings file sets
  // them for the next level.
  const char* file_text = Period_Texts[0];
  bool messages = true, vehicles = true;
  auto write_settings = [&] {
    Write_File("Brakewater.ini", std::string("[General]\nTimeBeforeRefillIsAllowed=") + file_text +
                                     "\nCombatMessages=" + (messages ? "1" : "0") +
                                     "\nCombatFromVehicles=" + (vehicles ? "1" : "0") + "\n");
  };
  write_settings();

  for (int32_t& id : id_) id = New_Id();
  int step = 0;
  for (int level = 0; level < levels && failures_ == 0; ++level) {
    Host().Remove_All_Objects();
    for (auto& soldier : soldier_) soldier = nullptr;
    Clear_Events();
    Call().SSGM_Level_Loaded_Hook();
    model.Level_Loaded(std::strtof(file_text, nullptr), messages);
    const std::string period_text = file_text;
    seen_.levels_paging += messages;
    vehicle_hits_ = vehicles;
    seen_.levels_counting_vehicles += vehicles;
    for (int& respawn : respawn_step_) respawn = 0;
    for (int& leave : leave_step_) leave = 0;
    tank_ = &M().Vehicle();

    for (int level_step = 0; level_step < steps_per_level && failures_ == 0; ++level_step, ++step) {
      Clear_Events();  // a step reads only its own events; a day's would not fit in memory
      advance(3000);  // hits, deaths and removals between the countdowns' ticks
      for (int player = 0; player < Players; ++player) {
        if (!soldier_[player]) continue;
        // The player leaves, his soldier going without On_Killed; a new player of a new id
        // takes his place later.
        auto leave = [&] {
          M().Leave(*soldier_[player]);
          joining_[player] = true;
          respawn_step_[player] = step + 50 + Below(100);
          model.Remove(player);
          soldier_[player] = nullptr;
          ++seen_.leaves;
          ++seen_.removals;
        };
        if (leave_step_[player] == step) {  // 0.007 s after his switch: two removals within a tick
          leave_step_[player] = 0;
          leave();
          ++seen_.leaves_just_after_a_switch;
        } else if (Chance(0.025)) {
          Random_Hit(model, player);
        } else if (Chance(0.002)) {
          M().Kill(*soldier_[player], Random_Alive(1 - Team_Of(player), player));
          M().Remove(*soldier_[player]);
          model.Kill_And_Remove(player);
          soldier_[player] = nullptr;
          ++seen_.deaths;
        } else if (Chance(0.002)) {
          if (Chance(0.3)) {
            leave();
            continue;
          }
          M().Remove(*soldier_[player]);  // gone without On_Killed
          model.Remove(player);
          soldier_[player] = nullptr;
          ++seen_.removals;
        } else if (Chance(0.005)) {
          const float health = model.Of(player).body.max_health, armor = model.Of(player).body.max_armor;
          Match::Refill(*soldier_[player], health, armor);
          model.Refill(player, health, armor);
          seen_.restores_held += model.Of(player).in_combat && model.Of(player).body.held;
        }
      }
      advance(3000);  // spawns and switches, at other moments than the hits
      for (int player = 0; player < Players; ++player) {
        if (soldier_[player] && Chance(0.005)) {  // a switch: the old soldier goes without dying
          if (Chance(0.5)) {  // the host creates the new soldier first
            GameObjectRecord* old = soldier_[player];
            const uint32_t old_serial = serial_[player];
            Spawn(model, player, step);
            M().Remove(*old);
            model.Retire(old_serial);
            ++seen_.switches_new_first;
          } else {
            M().Remove(*soldier_[player]);
            model.Remove(player);
            soldier_[player] = nullptr;
            if (Chance(0.5))
              respawn_step_[player] = step + 1 + Below(30);  // some frames late
            else if (Chance(0.2))
              leave_step_[player] = step + 1;  // at once, then he leaves
          }
          ++seen_.switches;
        }
        if (soldier_[player] || step < respawn_step_[player]) continue;
        const bool late = respawn_step_[player] > 0 && !joining_[player];
        if (joining_[player]) {
          id_[player] = New_Id();
          model.Join(player);
          joining_[player] = false;
        }
        respawn_step_[player] = 0;
        seen_.late_soldiers += late;
        Spawn(model, player, step, late);
      }
      advance(4000);
      Compare(model, step, level_step % 10 == 0);
      Judge_Messages(model, step, period_text);
      if (level_step == steps_per_level / 2 || Chance(0.002)) {  // an edit, in force from the next level
        file_text = Period_Texts[Below(std::size(Period_Texts))];
        messages = Chance(0.7);
        // Turned over at each level's middle only, so that levels with it on and off alternate.
        if (level_step == steps_per_level / 2) vehicles = !vehicles;
        write_settings();
      }
    }
  }
  EXPECT_EQ(failures_, 0) << "differences from the rules (the first ten are shown)";
  std::printf("soak: %d periods started, %d pages, %d refills in combat under a hold, %d deaths, %d removals, "
              "%d switches (%d with the new soldier first), %d late soldiers (%d paged), %d leaves (%d just after a "
              "switch), %d gaps moved to another soldier; judged by the clock: %d held (%d in a period's first tick), "
              "%d clean arrivals; combat messages in %d levels: %d in combat, %d out of combat (%d to a player "
              "gone); hits from vehicles counted in %d levels: %d counted, %d not\n",
              seen_.periods_started, seen_.pages, seen_.restores_held, seen_.deaths, seen_.removals, seen_.switches,
              seen_.switches_new_first, seen_.late_soldiers, seen_.late_pages, seen_.leaves,
              seen_.leaves_just_after_a_switch, model.Gap_Moves(), seen_.judged_held, seen_.judged_first_tick,
              seen_.judged_clean, seen_.levels_paging, seen_.in_combat_pages, seen_.out_of_combat_pages,
              seen_.pages_to_a_player_gone, seen_.levels_counting_vehicles, seen_.vehicle_hits_counted,
              seen_.vehicle_hits_uncounted);
  EXPECT_GT(seen_.periods_started, 0);
  EXPECT_GT(seen_.pages, 0);
  EXPECT_GT(seen_.restores_held, 0);
  EXPECT_GT(seen_.deaths, 0);
  EXPECT_GT(seen_.removals, 0);
  EXPECT_GT(seen_.switches, 0);
  EXPECT_GT(seen_.switches_new_first, 0);
  EXPECT_LT(seen_.switches_new_first, seen_.switches);
  EXPECT_GT(seen_.late_soldiers, 0);
  EXPECT_GT(seen_.late_pages, 0);
  EXPECT_GT(seen_.leaves, 0);
  EXPECT_GT(seen_.leaves_just_after_a_switch, 0);
  EXPECT_GT(model.Gap_Moves(), 0);
  EXPECT_GT(seen_.judged_held, 0);
  EXPECT_GT(seen_.judged_first_tick, 0);
  EXPECT_GT(seen_.judged_clean, 0);
  EXPECT_GT(seen_.in_combat_pages, 0);
  EXPECT_GT(seen_.out_of_combat_pages, 0);
  EXPECT_GT(seen_.vehicle_hits_counted, 0);
  EXPECT_GT(seen_.vehicle_hits_uncounted, 0);
  EXPECT_TRUE(Allocator().Faulty_Releases().empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<uint32_t>& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
}  // namespace sim
