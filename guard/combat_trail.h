#pragma once
#include <cstdint>

#include "engine/game_object_queries.h"

struct PlayerCombatState;

// The combat trail: while CombatTrail is 1, one game log line per decision of the guard
// (guard/combat_trail_lines.h). Each line opens, writes and closes the day's game log file
// through Write_Game_Log. The guard calls these only while Combat_Trail_On is true, so that
// the trail off costs a test of one flag at a period's start, switch or end, and nothing else.

// Why a combat period ended.
enum class PeriodEnd : uint8_t { RanOut, Died, LevelLoad, PlayerLeft, NoOtherSoldier, NoMemory };

// The trail in force: set by each level load, after it has ended the running periods, so
// that a period's lines all follow the setting under which it ran. False before the first
// level load and after stop.
extern bool Combat_Trail_On;

// A hit from an enemy on foot is about to attach a countdown: a period that it starts names
// this damager. Forget_Trail_Damager once the attach is over.
void Note_Trail_Damager(GameObject* damager);
void Forget_Trail_Damager();

// The countdown of a hit starts a period (restarted: the player was in combat already, which
// is counted, not written).
void Trail_Period_Started(const PlayerCombatState& state, bool restarted);
// A new soldier of the player during a period, before it takes the period over.
void Trail_Switch(const PlayerCombatState& state, GameObject* soldier, bool free_character);
// The period ends; called before the entry is cleared.
void Trail_Period_Ended(const PlayerCombatState& state, PeriodEnd why);
// Every entry belongs to another player: this one goes unguarded.
void Trail_Unguarded(int32_t player_id);
