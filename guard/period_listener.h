#pragma once
#include <cstdint>

// What a listener is told of a combat period's life. The rules of a period
// (guard/combat_period.h, guard/period_end.h) decide each step and tell every listener in
// force (guard/period_listeners.h) with the facts as arguments, so a listener keeps no state
// about players: it acts on what it is told, when it is told. None is told of a tick or a
// hold. The combat trail (guard/combat_trail.h) is one. A listener is also told when a level
// load has put it in force, before any step of that level.

// Why a combat period ended.
enum class PeriodEnd : uint8_t {
  RanOut,          // its seconds ran out, counted on a soldier or through a gap
  Died,            // the soldier that carried it died
  LevelLoad,       // a level load ends every period
  PlayerLeft,      // no new soldier of his took the left count over in time
  NoOtherSoldier,  // no other player's soldier to count the gap on
  NoMemory,        // the host allocator gave no countdown to go on with
  Unload,          // the framework stopped the plug-in (an unload, or the server's shutdown)
};

// Who dealt the hit that started a period.
struct PeriodDamager {
  bool Seen;       // false: the countdown came without a hit that the guard handled (the server attached it)
  int32_t Player;  // when seen, the damager's player id, or -1 for an object that no player controls
};

// In what order the host replaced the soldier of a player in combat.
enum class SwitchOrder : uint8_t {
  NewFirst,  // the new soldier came while the old one still carried the period
  OldFirst,  // the old one went first; its count waited through a gap
};

// A new soldier of a player during his period, before it takes the period over.
struct PeriodSwitch {
  bool FreeCharacter;     // true: he was paged and set to the start fractions
  SwitchOrder Order;
  double GapSeconds;      // OldFirst: the gap counted since the old soldier went; else 0
  float PageSeconds;      // the seconds remaining, as the page of a free character tells them
  float StartHealth;      // the fractions a free character is set to: those of the period's start
  float StartArmor;
};

// A listener: one function for each step it acts on, null for a step it does not. Its
// functions run on the game thread, inside the host's events, between the guard's own host
// calls; none may reach the guard's scripts again.
struct PeriodListener {
  // A hit starts a period for a player out of combat: who hit, the fractions at the start,
  // and the period's seconds.
  void (*Started)(int32_t player, PeriodDamager damager, float start_health, float start_armor, float seconds);
  // A hit restarts his running period; restarts counts this one.
  void (*Restarted)(int32_t player, int32_t restarts);
  // A new soldier of his during the period.
  void (*Switched)(int32_t player, const PeriodSwitch& change);
  // The period ends; restarts counts those since its start.
  void (*Ended)(int32_t player, PeriodEnd why, int32_t restarts);
  // A soldier of a player whom no entry is left for: every one belongs to another player.
  void (*Unguarded)(int32_t player, int32_t players_guarded);
  // A level load has put the listener in force for its level, after the periods of the
  // level before ended: the framework's settings section that applies to the level, as the
  // framework gives it (possibly empty), or null when it names none and only [General] is
  // read.
  void (*LevelStarted)(const char* section);
};
