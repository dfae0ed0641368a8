/*
 * Turns the simulated host's event log into readable timeline lines and keeps each player's combat
 * state as those events imply it. Read_Log walks sim::Events() from where it last stopped and
 * hands each event, with the previous event that was not a console command, to Describe. Describe
 * updates per-player state (in combat, ticks, the carrying soldier, a left count) from countdown
 * script events. It also drops health and armor writes that repeat a known value. Step prints the
 * step, its reactions and every player's soldier, while Passed prints reactions stamped with their
 * timer's time. Players enter only through Player_Soldier, which always sets their soldier, so
 * Step can dereference it.
 */
#include "tests/demo/match_timeline.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "guard/combat_period.h"
#include "tests/sim/event_log.h"

namespace demo {

namespace {

// Prefix of every countdown event; the id that follows lets Describe check whether the previous
// event came from the same soldier's countdown.
const std::string Countdown = "DamagedSetter on ";

// rfind starting at position 0 can only match at index 0, so this is a prefix test.
bool Starts_With(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// "<script> on <id>: <what>" -> id and what; false for other lines.
bool Script_Event(const std::string& event, const std::string& script, uint32_t& id, std::string& what) {
  const std::string prefix = script + " on ";
  if (!Starts_With(event, prefix)) return false;
  // The colon is looked for after the prefix. For example, "DamagedSetter on 42: timer 1 at 1.23"
  // gives id 42 and what "timer 1 at 1.23".
  const size_t colon = event.find(": ", prefix.size());
  if (colon == std::string::npos) return false;
  // strtoul stops at the first non-digit, so a text without a number yields id 0.
  id = static_cast<uint32_t>(std::strtoul(event.c_str() + prefix.size(), nullptr, 10));
  what = event.substr(colon + 2);
  return true;
}

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(value));
  return text;
}

}  // namespace

// Ticks are not reset here; the next countdown that starts afresh resets them.
void Timeline::Level_Loaded(float seconds) {
  combat_time_ = seconds;
  for (Player& player : players_) player.in_combat = player.count_left = false;
}

void Timeline::Player_Soldier(const std::string& name, int32_t player_id, sim::GameObjectRecord& soldier) {
  auto found = player_index_.find(player_id);
  if (found == player_index_.end()) {
    // The index is taken before push_back, so it is the new player's position in players_.
    found = player_index_.emplace(player_id, players_.size()).first;
    players_.push_back(Player{name});
  }
  players_[found->second].soldier = &soldier;
  // Earlier soldier ids stay mapped, so late events of a removed soldier still name the same
  // player.
  soldier_player_[soldier.Id] = player_id;
}

void Timeline::Name_Object(const sim::GameObjectRecord& object, const std::string& name) {
  object_names_[object.Id] = name;
}

// Points into players_, so it is valid only until Player_Soldier adds a player and the vector may
// grow.
Timeline::Player* Timeline::Player_Of(uint32_t object_id) {
  auto soldier = soldier_player_.find(object_id);
  if (soldier == soldier_player_.end()) return nullptr;
  return &players_[player_index_.at(soldier->second)];
}

std::string Timeline::Name_Of(uint32_t object_id) const {
  auto soldier = soldier_player_.find(object_id);
  if (soldier != soldier_player_.end()) return players_[player_index_.at(soldier->second)].name;
  auto other = object_names_.find(object_id);
  return other != object_names_.end() ? other->second : "object " + std::to_string(object_id);
}

// What one host event means for the reader, or "" when it is not worth a line. The
// countdown's ticks are counted here, not printed.
std::string Timeline::Describe(const std::string& event, const std::string& previous) {
  uint32_t id = 0;
  std::string what;
  // 9 is the length of "console: ".
  if (Starts_With(event, "console: ")) return "server console runs: " + event.substr(9);
  if (Script_Event(event, "MDB_SSGM_Block_Refill", id, what) && what == "created")
    return "the framework's refill blocker is attached to " + Name_Of(id) + "'s soldier";
  if (Script_Event(event, "vantor_block_refill", id, what) && what == "created")
    return "the host attaches vantor_block_refill to " + Name_Of(id) + "'s soldier";
  if (Script_Event(event, "vantor_combat_player", id, what)) {
    // Kept for every event of this script, so the check below sees whether the script on a new
    // soldier spoke last.
    last_combat_player_event_ = what;
    // A timer numbered from Gap_Timer_First on counts the gap of a removed soldier's
    // period; in this match one count at most waits at a time.
    if (Starts_With(what, "timer ") && std::atoi(what.c_str() + 6) >= Gap_Timer_First)
      for (Player& player : players_)
        if (player.count_left) ++player.ticks;
    return "";
  }
  if (Script_Event(event, "DamagedSetter", id, what)) {
    Player* player = Player_Of(id);
    if (!player) return "";
    // A countdown made while a new soldier is created takes the running period over;
    // one made by a hit starts it from zero.
    const bool on_new_soldier = last_combat_player_event_ == "created";
    if (what == "created") {
      // A takeover resumes only a period already running; on a new soldier out of combat the
      // countdown starts from zero.
      const bool resumed = on_new_soldier && player->in_combat;
      player->in_combat = true;
      player->count_left = false;
      player->countdown_soldier = id;
      if (resumed) {
        char left[64];
        // For example, a 3 s period after 150 ticks prints "1.50 s left".
        std::snprintf(left, sizeof left, "%.2f s left", double(combat_time_) - 0.01 * player->ticks);
        return "the countdown goes on on " + player->name + "'s new soldier, from tick " +
               std::to_string(player->ticks) + ": " + left;
      }
      player->ticks = 0;
      return "countdown starts: " + player->name + " is in combat for " + Number(combat_time_) + " s";
    }
    if (Starts_With(what, "timer 1 at ")) {
      // Ticks from the countdown of a soldier that no longer carries the period are not counted.
      if (player->countdown_soldier == id) ++player->ticks;
      return "";
    }
    if (what == "destroy requested") {
      // The countdown's detach right before the request means its soldier went, not that the
      // period ran out.
      if (previous == Countdown + std::to_string(id) + ": detached") {
        if (player->in_combat && player->countdown_soldier == id) {
          player->count_left = true;
          return "the countdown goes with " + player->name + "'s removed soldier and leaves its count, " +
                 std::to_string(player->ticks) + " ticks, for the next one; another soldier's timer counts on";
        }
        return "the countdown on " + player->name + "'s removed soldier goes; it counted no period any more";
      }
      // Only a request that follows this countdown's own tick is the period ending; otherwise it
      // is a takeover or a restart by a hit.
      if (!Starts_With(previous, Countdown + std::to_string(id) + ": timer 1"))
        return on_new_soldier ? "the countdown on " + player->name + "'s old soldier is asked to go"
                              : "the running countdown on " + player->name + "'s soldier is asked to go: the period "
                                                                             "restarts";
      // A stale countdown ending leaves the period of the carrying one running.
      if (player->countdown_soldier == id) player->in_combat = false;
      return player->name + "'s period is over after " + std::to_string(player->ticks) +
             " ticks of 0.01 s; the countdown asks to go";
    }
    if (Starts_With(what, "killed by ")) {
      player->in_combat = false;
      return "death: " + player->name + " is out of combat at once";
    }
    return "";
  }
  const size_t colon = event.find(": ");
  // Both texts must start at the first colon, so the quantity directly follows the object id.
  if (colon != std::string::npos && (event.find(": health set to ") == colon || event.find(": armor set to ") == colon)) {
    const uint32_t object = static_cast<uint32_t>(std::strtoul(event.c_str(), nullptr, 10));
    const size_t set = event.find(" set to ", colon);
    // For example, "17: health set to 30" gives colon 2, set 9, quantity "health" and value 30.
    const std::string quantity = event.substr(colon + 2, set - colon - 2);
    const float value = std::strtof(event.c_str() + set + 8, nullptr);
    // A hold that writes back what the soldier already has is not worth a line.
    std::map<uint32_t, float>& known = quantity == "health" ? known_health_ : known_armor_;
    auto last = known.find(object);
    // A write of the value last shown or set is skipped; any other value becomes the new known
    // one.
    if (last != known.end() && last->second == value) return "";
    known[object] = value;
    return "the plug-in sets " + Name_Of(object) + "'s " + quantity + " to " + event.substr(set + 8);
  }
  return "";
}

std::vector<Timeline::Reaction> Timeline::Read_Log(double now) {
  std::vector<Reaction> lines;
  const std::vector<std::string>& events = sim::Events();
  double time = now;
  for (; log_read_ < events.size(); ++log_read_) {
    const std::string& event = events[log_read_];
    const size_t at = event.find(": timer ");
    // A timer event ending in " at <t>" sets the time, and later events without one keep it.
    if (at != std::string::npos && event.find(" at ", at + 8) != std::string::npos)
      time = std::strtod(event.c_str() + event.find(" at ", at + 8) + 4, nullptr);
    std::string line = Describe(event, last_script_event_);
    if (!line.empty()) lines.push_back(Reaction{time, line});
    if (!Starts_With(event, "console: ")) last_script_event_ = event;
  }
  return lines;
}

void Timeline::Passed(double since) {
  for (const Reaction& reaction : Read_Log(since))
    std::printf("%7.2f s  > %s\n", reaction.time, reaction.line.c_str());
}

void Timeline::Step(double now, const std::string& what) {
  // The log is read before anything is printed, so the reactions listed belong to this step.
  const std::vector<Reaction> reactions = Read_Log(now);
  std::printf("%7.2f s  %s\n", now, what.c_str());
  for (const Reaction& reaction : reactions) std::printf("           > %s\n", reaction.line.c_str());
  for (const Player& player : players_) {
    const sim::GameObjectRecord& soldier = *player.soldier;
    // Refreshed from the soldiers after the reactions are read, so the plug-in writing back these
    // values later prints nothing.
    known_health_[soldier.Id] = soldier.Health;
    known_armor_[soldier.Id] = soldier.Armor;
    char combat[64] = "not in combat";
    if (player.in_combat)
      std::snprintf(combat, sizeof combat, "in combat, %.2f s left",
                    std::max(0.0, double(combat_time_) - 0.01 * player.ticks));
    std::printf("           | %-4s %-10s health %5.1f/%-5g armor %5.1f/%-5g %s\n", player.name.c_str(),
                soldier.PresetName.c_str(), double(soldier.Health), double(soldier.MaxHealth), double(soldier.Armor),
                double(soldier.MaxArmor), combat);
  }
  std::printf("\n");
}

}  // namespace demo
