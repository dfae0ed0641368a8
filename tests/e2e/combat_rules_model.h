#pragma once
#include <cstdint>
#include <vector>

// The refill guard's rules, kept apart from the plug-in, for a test that plays a long match
// and compares what the host sees with what the rules say. One current soldier per player;
// time is counted in microseconds of the simulated clock, and every timer the plug-in starts
// is modelled: the countdown's ticks, the once-per-soldier timer of the combat player script,
// the hold of vantor_block_refill, and the ticks that count the gap after a removed
// soldier. The arithmetic is the plug-in's: 32-bit floats, stored after every step.
//
// A combat period follows the player: his newest soldier carries its countdown, which
// resumes from the period's count, and a soldier removed without dying leaves the count for
// the next one. The gap is counted tick by tick on the newest soldier of another player
// (moving to the next newest when that one goes), and a count that no soldier takes over
// within 25 ticks ends the period; with no other soldier it ends at once. A player here is
// a place on the server: one who leaves is followed, later, by a new player of another id.
namespace sim {

class CombatRulesModel {
 public:
  static constexpr int Players = 128;

  struct Soldier {
    bool alive = false;
    float max_health = 0, max_armor = 0;
    float health = 0, armor = 0;
    bool held = false;  // carries vantor_block_refill
  };
  // A combat period as the player lives it, in the rules' own terms and on the clock, apart
  // from how the plug-in counts it: from the last hit that started it, for the combat time,
  // unless his soldier died, the level ended, or no new soldier came within the quarter
  // second after his last one went (or nobody else was on the server to count that gap).
  struct Period {
    int64_t start_us = -1;  // the hit that started it; -1: none, or it ended otherwise
    float health_fraction = 0, armor_fraction = 0;  // at that hit
    int lags = 0;           // soldiers that took it over and moves of a gap's count since: each
                            // may lengthen it by a tick
    int64_t removed_us = -1;  // his soldier went then and no new one has come; -1: one is there
    int gap_moves = 0;      // moves of that gap's count to another soldier
    bool doubtful = false;  // a soldier came within a tick of an end: it may have ended
  };
  // What a new soldier of the player must show, judged on the clock.
  struct View {
    enum Kind { Held, Clean, Either } kind = Clean;  // Either: within a tick or two of an end
    float seconds = 0;    // Held: the period's true remainder, never below 0
    float tolerance = 0;  // how far the page may be from it
    float health_fraction = 0, armor_fraction = 0;  // Held: the fractions it is restored to
    bool first_tick = false;  // Held: before the period's first tick
  };

  struct Player {
    int32_t team = 0;
    bool in_combat = false;
    float seconds = 0;
    float health_fraction = 0, armor_fraction = 0;
    float start_health_fraction = 0, start_armor_fraction = 0;
    bool counting = false;  // a countdown runs on the player's current soldier
    bool left = false;      // a removed soldier left the period's count for the next one
    int gap_ticks = 0;      // ticks of the gap counted since the removal
    uint32_t gap = 0;       // generation of the gap: a tick of an older one is not the current one
    uint32_t gap_carrier = 0;  // the soldier whose timer counts the gap
    float elapsed = 0;
    uint32_t countdown = 0;  // generation: a tick of an older countdown is not the current one
    uint32_t soldier = 0;    // generation of the current soldier
    uint32_t serial = 0;     // the current soldier, by the order of creation; 0: none
    Soldier body;
    Period period;
  };

  // A page of the combat messages, while they are in force: a period starts for the player
  // from out of combat, or runs out (counted on a soldier or through a gap).
  struct Told {
    int player;
    bool in_combat;  // true: the start's page; false: the end's
  };

  // What a spawn showed: a page with these seconds, or none.
  struct Spawned {
    bool paged = false;
    float paged_seconds = 0;
    uint32_t serial = 0;  // the new soldier
  };

  explicit CombatRulesModel(float combat_time) : combat_time_(combat_time) {}

  const Player& Of(int player) const { return players_[player]; }
  // How often a gap moved to another soldier because the one counting it went.
  int Gap_Moves() const { return gap_moves_; }
  int64_t Now() const { return now_us_; }

  // What a new soldier of the player, created now, must show: held in his period or a
  // clean arrival (no page, no restore, no countdown).
  View Expected_View(int player) const;

  // Runs every modelled timer that falls due up to the time, in order.
  void Advance_To(int64_t until_us);

  // A level load: every soldier gone, nobody in combat, the period read from the file, and
  // whether the file turns the combat messages on; they page only where a period outlasts
  // its first tick.
  void Level_Loaded(float combat_time, bool messages);
  // The pages of the combat messages since the last call, in the order sent.
  std::vector<Told> Take_Told();
  // A new soldier for the player at full health and armor, with the character free or not;
  // held: the host attaches vantor_block_refill to it right after. It becomes the player's
  // current soldier, whether or not the previous one is still there (it may go afterwards,
  // which changes nothing for the player).
  Spawned Spawn(int player, int32_t team, bool free_character, float max_health, float max_armor, bool held);
  // A hit leaves the soldier with that health and armor; starts_combat: the damager is an
  // enemy (as the plug-in tells teams apart) on foot, or in a vehicle while
  // CombatFromVehicles is on.
  void Hit(int player, float health, float armor, bool starts_combat);
  void Refill(int player, float health, float armor);
  // The current soldier dies (On_Killed) and goes, or goes without dying.
  void Kill_And_Remove(int player);
  void Remove(int player);
  // A soldier that is no longer his player's current one goes (the old one of a switch
  // whose new soldier came first).
  void Retire(uint32_t serial);
  // A new player, with fresh state, takes the place of one who left.
  void Join(int player);

 private:
  enum class TimerKind { Countdown_Tick, Combat_Player_Timer, Hold, Gap_Tick };
  struct Timer {
    int64_t due_us;
    uint64_t order;
    TimerKind kind;
    int player;
    uint32_t generation;  // of the countdown (ticks), the gap (gap ticks) or the soldier (the others)
  };
  struct Live {
    uint32_t serial;
    int player;
  };
  void Start_Timer(TimerKind kind, int player, uint32_t generation, int64_t after_us);
  void Run(const Timer& timer);
  void End_Period(Player& p);
  // A player with no soldier and no period counted has no state on the server any more: a
  // later soldier starts from nothing (the seconds a page may tell before a new period's
  // first tick among it).
  void Release_If_Unused(Player& p);
  // The gap's next tick on the newest soldier of another player; without one the period ends.
  void Count_Gap(int player);
  // The soldier goes: the gaps it counted move on.
  void Soldier_Goes(uint32_t serial);

  Player players_[Players];
  std::vector<Live> live_;  // the soldiers on the server, oldest first
  uint32_t next_serial_ = 1;
  int gap_moves_ = 0;
  std::vector<Timer> timers_;
  uint64_t next_order_ = 0;
  int64_t now_us_ = 0;
  float combat_time_;
  bool paging_ = false;
  std::vector<Told> told_;
};

}  // namespace sim
