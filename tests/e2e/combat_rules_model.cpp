#include "tests/e2e/combat_rules_model.h"

#include <algorithm>

namespace sim {

namespace {
// The host's timer delays for the plug-in's 32-bit float seconds, rounded to microseconds.
constexpr int64_t Tick_Us = 10000;  // 0.01 s: countdown ticks and the combat player's timer
constexpr int64_t Hold_Us = 500000;  // 0.5 s: vantor_block_refill
constexpr float Tick_Seconds = 0.01f;
constexpr float Decrement_Step = 0.0001f;
constexpr int Gap_Ticks_Taken_Over = 25;
constexpr int64_t Taken_Over_Us = Gap_Ticks_Taken_Over * Tick_Us;  // a new soldier this late still takes it over
constexpr int64_t Slack_Us = 500;  // rounding of the host's timers

// Every result is stored as a 32-bit float, as the plug-in stores it.
float Stored(float value) {
  volatile float stored = value;
  return stored;
}

// What a page tells when a period starts, restarts or is resumed: the length less what has
// been counted, never below 0.
float Remaining(float combat_time, float elapsed) {
  const float seconds = Stored(combat_time - elapsed);
  return seconds > 0 ? seconds : 0;
}
}  // namespace

CombatRulesModel::View CombatRulesModel::Expected_View(int player) const {
  const Period& period = players_[player].period;
  View view;
  if (period.start_us < 0) return view;
  // The period ends at the first tick that reaches the combat time, and at the latest a tick
  // later for each soldier that took it over and each move of a gap's count.
  const int64_t lag_us = (period.lags + 1) * Tick_Us + Slack_Us;
  const int64_t end_us = std::max<int64_t>(int64_t(double(combat_time_) * 1e6 + 0.5), Tick_Us);
  const int64_t elapsed_us = now_us_ - period.start_us;
  if (elapsed_us >= end_us + lag_us) return view;
  view.kind = period.doubtful ? View::Either : View::Held;
  if (period.removed_us >= 0) {
    const int64_t gap_us = now_us_ - period.removed_us;
    if (gap_us > Taken_Over_Us + (period.gap_moves + 1) * Tick_Us + Slack_Us) return View{};
    if (gap_us > Taken_Over_Us + Slack_Us) view.kind = View::Either;
  }
  // A period of a tick or less ends at the first tick, on the dot; a longer one may end a
  // tick early, as 32-bit sums of 0.01 reach the combat time.
  if (elapsed_us >= end_us - (combat_time_ > Tick_Seconds ? Tick_Us + Slack_Us : Slack_Us)) view.kind = View::Either;
  view.seconds = std::max(0.0f, combat_time_ - float(elapsed_us) / 1e6f);
  view.tolerance = float(lag_us) / 1e6f;
  view.health_fraction = period.health_fraction;
  view.armor_fraction = period.armor_fraction;
  view.first_tick = elapsed_us < Tick_Us;
  return view;
}

void CombatRulesModel::Start_Timer(TimerKind kind, int player, uint32_t generation, int64_t after_us) {
  timers_.push_back(Timer{now_us_ + after_us, next_order_++, kind, player, generation});
}

void CombatRulesModel::Advance_To(int64_t until_us) {
  for (;;) {
    auto next = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
      return a.due_us != b.due_us ? a.due_us < b.due_us : a.order < b.order;
    });
    if (next == timers_.end() || next->due_us > until_us) break;
    const Timer timer = *next;
    timers_.erase(next);
    now_us_ = timer.due_us;
    Run(timer);
  }
  now_us_ = until_us;
}

void CombatRulesModel::Run(const Timer& timer) {
  Player& p = players_[timer.player];
  switch (timer.kind) {
    case TimerKind::Countdown_Tick:
      if (!p.counting || timer.generation != p.countdown) return;
      p.elapsed = Stored(p.elapsed + Tick_Seconds);
      p.seconds = Stored(combat_time_ - p.elapsed);
      if (combat_time_ <= p.elapsed) {
        p.seconds = 0;
        p.in_combat = false;
        p.counting = false;  // destroyed at the end of the event
        ++p.countdown;
        if (paging_) told_.push_back(Told{timer.player, false});
      } else {
        Start_Timer(TimerKind::Countdown_Tick, timer.player, p.countdown, Tick_Us);
      }
      return;
    case TimerKind::Combat_Player_Timer:
      if (timer.generation != p.soldier) return;
      if (p.seconds > 0) p.seconds = Stored(p.seconds - Decrement_Step);
      if (p.seconds <= 0) {
        p.seconds = 0;
        if (!p.counting && !p.left) p.in_combat = false;  // a counted period goes on
      }
      return;
    case TimerKind::Gap_Tick:
      if (!p.left || timer.generation != p.gap) return;
      p.elapsed = Stored(p.elapsed + Tick_Seconds);
      ++p.gap_ticks;
      p.seconds = Stored(combat_time_ - p.elapsed);
      if (combat_time_ <= p.elapsed || p.gap_ticks > Gap_Ticks_Taken_Over) {
        // Run out before left: a count that reaches the combat time in its last tick ran out.
        if (paging_ && combat_time_ <= p.elapsed) told_.push_back(Told{timer.player, false});
        End_Period(p);
      } else
        Start_Timer(TimerKind::Gap_Tick, timer.player, p.gap, Tick_Us);
      return;
    case TimerKind::Hold:
      if (timer.generation != p.soldier) return;
      if (p.in_combat) {
        p.body.health = Stored(p.body.max_health * p.health_fraction);
        p.body.armor = Stored(p.body.max_armor * p.armor_fraction);
      }
      Start_Timer(TimerKind::Hold, timer.player, p.soldier, Hold_Us);
      return;
  }
}

void CombatRulesModel::Level_Loaded(float combat_time, bool messages) {
  combat_time_ = combat_time;
  paging_ = messages && combat_time > Tick_Seconds;
  for (Player& p : players_) {
    p.in_combat = false;
    p.seconds = 0;
    p.counting = false;
    p.left = false;
    ++p.gap;
    ++p.countdown;
    p.body.alive = false;
    ++p.soldier;
    p.serial = 0;
    p.period = Period{};
  }
  live_.clear();
}

CombatRulesModel::Spawned CombatRulesModel::Spawn(int player, int32_t team, bool free_character, float max_health,
                                                  float max_armor, bool held) {
  Player& p = players_[player];
  const View::Kind view = Expected_View(player).kind;
  if (view == View::Clean) {
    p.period = Period{};
  } else {  // the new soldier takes the period over, or may: from then on it may have ended
    p.period.doubtful = p.period.doubtful || view == View::Either;
    ++p.period.lags;
    p.period.removed_us = -1;
    p.period.gap_moves = 0;
  }
  p.team = team;
  ++p.soldier;
  p.serial = next_serial_++;
  live_.push_back(Live{p.serial, player});
  p.body = Soldier{true, max_health, max_armor, max_health, max_armor, held};
  Spawned spawned;
  spawned.serial = p.serial;
  if (p.in_combat && free_character) {
    spawned.paged = true;
    spawned.paged_seconds = p.seconds;
    p.body.health = Stored(max_health * p.start_health_fraction);
    p.body.armor = Stored(max_armor * p.start_armor_fraction);
  } else {
    p.health_fraction = Stored(p.body.health / max_health);
    p.armor_fraction = Stored(p.body.armor / max_armor);
  }
  Start_Timer(TimerKind::Combat_Player_Timer, player, p.soldier, Tick_Us);
  if (p.counting || p.left) {  // the period goes on here, from its count
    ++p.countdown;
    p.counting = true;
    p.left = false;
    ++p.gap;
    p.seconds = Remaining(combat_time_, p.elapsed);
    Start_Timer(TimerKind::Countdown_Tick, player, p.countdown, Tick_Us);
  }
  if (held) Start_Timer(TimerKind::Hold, player, p.soldier, Hold_Us);
  return spawned;
}

void CombatRulesModel::Hit(int player, float health, float armor, bool starts_combat) {
  Player& p = players_[player];
  p.body.health = health;
  p.body.armor = armor;
  p.health_fraction = Stored(health / p.body.max_health);
  p.armor_fraction = Stored(armor / p.body.max_armor);
  if (!starts_combat) return;
  if (paging_ && !p.in_combat) told_.push_back(Told{player, true});  // a restart pages nothing
  p.period = Period{now_us_, p.health_fraction, p.armor_fraction};
  ++p.countdown;  // a running countdown is replaced
  p.counting = true;
  p.left = false;
  ++p.gap;
  p.in_combat = true;
  p.start_health_fraction = p.health_fraction;
  p.start_armor_fraction = p.armor_fraction;
  p.elapsed = 0;
  p.seconds = Remaining(combat_time_, 0);
  Start_Timer(TimerKind::Countdown_Tick, player, p.countdown, Tick_Us);
}

std::vector<CombatRulesModel::Told> CombatRulesModel::Take_Told() {
  std::vector<Told> told;
  told.swap(told_);
  return told;
}

void CombatRulesModel::Refill(int player, float health, float armor) {
  players_[player].body.health = health;
  players_[player].body.armor = armor;
}

void CombatRulesModel::Kill_And_Remove(int player) {
  Player& p = players_[player];
  if (p.counting) p.in_combat = false;  // the countdown's On_Killed ends the period
  p.counting = false;
  p.period = Period{};
  Remove(player);
}

void CombatRulesModel::Remove(int player) {
  Player& p = players_[player];
  // The soldier's combat player script goes first, with the gaps it counted; then its
  // countdown, which leaves its count.
  Soldier_Goes(p.serial);
  p.serial = 0;
  p.period.removed_us = now_us_;
  p.period.gap_moves = 0;
  const bool others = std::any_of(live_.begin(), live_.end(), [&](const Live& l) { return l.player != player; });
  if (!others) p.period = Period{};  // nobody to count the gap
  if (p.counting) {
    p.left = true;
    p.gap_ticks = 0;
    Count_Gap(player);
  }
  p.counting = false;
  ++p.countdown;
  p.body.alive = false;
  ++p.soldier;
  Release_If_Unused(p);
}

void CombatRulesModel::Release_If_Unused(Player& p) {
  if (p.serial != 0 || p.counting || p.left) return;
  p.seconds = 0;
  p.health_fraction = p.armor_fraction = 0;
  p.start_health_fraction = p.start_armor_fraction = 0;
}

void CombatRulesModel::Retire(uint32_t serial) { Soldier_Goes(serial); }

void CombatRulesModel::Join(int player) {
  Player& p = players_[player];
  ++p.countdown;
  ++p.gap;
  ++p.soldier;
  const uint32_t countdown = p.countdown, gap = p.gap, soldier = p.soldier;
  p = Player{};
  p.countdown = countdown, p.gap = gap, p.soldier = soldier;
}

void CombatRulesModel::End_Period(Player& p) {
  p.in_combat = false;
  p.seconds = 0;
  p.left = false;
  ++p.gap;
  Release_If_Unused(p);
}

void CombatRulesModel::Count_Gap(int player) {
  Player& p = players_[player];
  ++p.gap;
  for (auto soldier = live_.rbegin(); soldier != live_.rend(); ++soldier) {
    if (soldier->player == player) continue;
    p.gap_carrier = soldier->serial;
    Start_Timer(TimerKind::Gap_Tick, player, p.gap, Tick_Us);
    return;
  }
  End_Period(p);
}

void CombatRulesModel::Soldier_Goes(uint32_t serial) {
  live_.erase(std::remove_if(live_.begin(), live_.end(), [&](const Live& l) { return l.serial == serial; }),
              live_.end());
  for (int player = 0; player < Players; ++player) {
    if (!players_[player].left || players_[player].gap_carrier != serial) continue;
    ++gap_moves_;
    ++players_[player].period.gap_moves;
    ++players_[player].period.lags;
    Count_Gap(player);
  }
}

}  // namespace sim
