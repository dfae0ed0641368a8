#include "guard/combat_period.h"

#include "guard/combat_time.h"
#include "guard/period_end.h"
#include "guard/period_listeners.h"
#include "guard/script_names.h"
#include "guard/start_report.h"
#include "host/destroy_request.h"
#include "host/game_object_queries.h"

namespace {

// A gap's timer number: the first, plus the entry's index, plus 128 times the gap's
// sequence number, so that a timer of an earlier gap, still pending on the same soldier,
// never passes for the current one.
constexpr int32_t Gap_Sequences = 4096;
constexpr int32_t Gap_Timer_End = Gap_Timer_First + CombatStateTable::Players * Gap_Sequences;
int32_t Next_Gap_Sequence = 0;

// The gap's next tick, on the newest soldier of another player that the host has not
// detached (the player's own soldiers may be going in the same removal). False without one.
bool Start_Gap_Timer(PlayerCombatState& state) {
  for (SoldierScript* script = Newest_Live_Soldier; script; script = script->OlderLive) {
    if (!script->Owner || script->Player == state.PlayerId) continue;
    Next_Gap_Sequence = (Next_Gap_Sequence + 1) % Gap_Sequences;
    state.GapCarrier = script;
    state.GapTimer = Gap_Timer_First + Entry_Index(state) + CombatStateTable::Players * Next_Gap_Sequence;
    Host_Command<Command::Start_Timer>()(script->Owner, script, Countdown_Tick_Seconds, state.GapTimer);
    return true;
  }
  state.GapCarrier = nullptr;
  return false;
}

// One tick of a gap, as a countdown would count it: the period ends when the combat time
// is reached, or when no soldier has taken the count over in time.
void Count_Gap_Tick(PlayerCombatState& state, SoldierScript& carrier, GameObject* object) {
  const PeriodTick tick = Count_Period_Tick(state.LeftElapsed);
  ++state.GapTicks;
  state.SecondsRemaining = tick.SecondsRemaining;
  if (tick.RanOut) {
    End_Period(state, PeriodEnd::RanOut);
    return;
  }
  if (state.GapTicks > Gap_Ticks_Taken_Over) {
    End_Period(state, PeriodEnd::PlayerLeft);
    return;
  }
  Host_Command<Command::Start_Timer>()(object, &carrier, Countdown_Tick_Seconds, state.GapTimer);
}

// The countdown goes with its soldier, or is asked to go by a new soldier: the count waits
// in the entry for the player's next soldier. Does not start the gap's count.
void Leave_Count(PlayerCombatState& state, float elapsed) {
  state.Countdown = nullptr;
  state.LeftElapsed = elapsed;
  state.GapTicks = 0;
  state.GapCarrier = nullptr;
  state.CountLeft = 1;
}

// A left count waits and no countdown takes it over now: its gap is counted on another
// player's soldier. Without one the period ends.
void Count_Gap(PlayerCombatState& state) {
  if (state.CountLeft && !Start_Gap_Timer(state)) End_Period(state, PeriodEnd::NoOtherSoldier);
}

// Forgets a count left for the player: a hit starts a new period instead.
void Forget_Left_Count(PlayerCombatState& state) {
  state.CountLeft = 0;
  state.GapCarrier = nullptr;
}

// Takes the count left for the player, if any; true when there was one.
bool Take_Left_Count(PlayerCombatState& state, float& elapsed) {
  if (!state.CountLeft) return false;
  Forget_Left_Count(state);
  elapsed = state.LeftElapsed;
  return true;
}

// While anyone listens, the entry that the hit's countdown will take notes the damager, for
// the listeners told of the period's start: the player's entry, or the one that the
// countdown would claim for him, claimed here already (claimed_here), and quietly, since
// the countdown says what a full table means. Null when he gets none.
PlayerCombatState* Note_Hit(int32_t player, GameObject* damager, bool& claimed_here) {
  claimed_here = !Find_Combat_State(player);
  PlayerCombatState* noted = Claim_Combat_State(player);
  if (!noted) return nullptr;
  noted->HitNoted = 1;
  noted->Damager = Get_Player_ID(damager);
  return noted;
}

// Once the countdown is attached: an entry claimed for the hit that no countdown took goes
// free again.
void Forget_Hit(PlayerCombatState& noted, bool claimed_here) {
  noted.HitNoted = 0;
  noted.Damager = 0;
  if (claimed_here) Release_If_Unused(noted);
}

// A hit starts the period for a player out of combat, and restarts it for one in combat:
// the start fractions are read afresh either way.
void Start_Period(PlayerCombatState& state, GameObject* soldier) {
  const bool restarted = state.InCombat == 1;
  state.InCombat = 1;
  Read_Health_Fraction(soldier, state.StartHealthFraction);
  Read_Armor_Fraction(soldier, state.StartArmorFraction);
  if (!Anyone_Listening()) return;
  if (restarted) {
    ++state.Restarts;
    Tell_Period_Listeners<&PeriodListener::Restarted>(state.PlayerId, state.Restarts);
    return;
  }
  state.Restarts = 0;
  const PeriodDamager damager{state.HitNoted == 1, state.HitNoted ? state.Damager : -1};
  const float seconds = Seconds_Remaining(Combat_Time_In_Force(), 0.0f);
  Tell_Period_Listeners<&PeriodListener::Started>(state.PlayerId, damager, state.StartHealthFraction,
                                                  state.StartArmorFraction, seconds);
}

}  // namespace

// The host is asked for the damager's team first, then the victim's.
void Soldier_Damaged(PlayerCombatState* state, int32_t player, GameObject* soldier, GameObject* damager,
                     bool vehicle_hits_count) {
  const int32_t damager_team = Get_Player_Team(damager);
  const int32_t victim_team = Get_Player_Team(soldier);
  if (damager_team == victim_team) return;
  if (!damager) return;
  // Counting vehicle hits, the host is not asked whether the damager sits in one.
  if (!vehicle_hits_count && Is_In_Vehicle(damager)) return;
  if (Is_Script_Attached(soldier, ScriptName::Countdown)) Remove_Scripts_Named(soldier, ScriptName::Countdown);
  // A hit starts a new period: the countdown must not resume a count left behind.
  if (state) Forget_Left_Count(*state);
  PeriodCountdown* const replaced = state ? state->Countdown : nullptr;
  bool claimed_here = false;
  PlayerCombatState* const noted = Anyone_Listening() ? Note_Hit(player, damager, claimed_here) : nullptr;
  Host_Command<Command::Attach_Script>()(soldier, ScriptName::Countdown, "");
  if (noted) Forget_Hit(*noted, claimed_here);
  // No new countdown (no memory for it): a period that only the countdown going with this
  // hit, or nothing, would count ends now rather than run on uncounted or as a gap.
  if (state && state->InCombat && state->Countdown == replaced && (!replaced || replaced->Owner == soldier))
    End_Period(*state, PeriodEnd::NoMemory);
}

float Count_Period_On(PlayerCombatState& state, PeriodCountdown& countdown, GameObject* soldier) {
  float elapsed = 0.0f;
  if (!Take_Left_Count(state, elapsed)) Start_Period(state, soldier);
  state.Countdown = &countdown;
  // A page before the first tick tells the period's true remainder, not an earlier one.
  state.SecondsRemaining = Seconds_Remaining(Combat_Time_In_Force(), elapsed);
  return elapsed;
}

// The order shows in what counts the period when the new soldier comes: the countdown on
// another soldier of his, or the count left when the host removed that soldier first.
PeriodJoin Period_Joined_By(const PlayerCombatState* state, GameObject* soldier) {
  if (!Is_Held(state)) return PeriodJoin{false, SwitchOrder::NewFirst};
  if (state->Countdown) return PeriodJoin{state->Countdown->Owner != soldier, SwitchOrder::NewFirst};
  return PeriodJoin{state->CountLeft != 0, SwitchOrder::OldFirst};
}

void Tell_Period_Switched(const PlayerCombatState& state, PeriodJoin join, bool free_character) {
  PeriodSwitch change{free_character,          join.Order,                0.0,
                      state.SecondsRemaining, state.StartHealthFraction, state.StartArmorFraction};
  if (join.Order == SwitchOrder::OldFirst)
    change.GapSeconds = state.GapTicks * static_cast<double>(Countdown_Tick_Seconds);
  Tell_Period_Listeners<&PeriodListener::Switched>(state.PlayerId, change);
}

void Take_Over_Period(PlayerCombatState& state, GameObject* soldier) {
  if (PeriodCountdown* running = state.Countdown) {
    Leave_Count(state, running->ElapsedTime);
    Request_Destroy(running);
  }
  Host_Command<Command::Attach_Script>()(soldier, ScriptName::Countdown, "");
  if (state.CountLeft) End_Period(state, PeriodEnd::NoMemory);
}

PlayerCombatState* Guard_Soldiers_Player(int32_t player) {
  PlayerCombatState* state = Claim_Combat_State(player);
  if (state || player < 0) return state;
  if (!CombatState.FullReported) {
    CombatState.FullReported = 1;
    Report_Player_Unguarded(player, CombatStateTable::Players);
  }
  if (Anyone_Listening()) Tell_Period_Listeners<&PeriodListener::Unguarded>(player, CombatStateTable::Players);
  return nullptr;
}

void Countdown_Gone(const PeriodCountdown& countdown) {
  if (!Counts_Period(countdown.State, countdown.Player, &countdown)) return;
  Leave_Count(*countdown.State, countdown.ElapsedTime);
  Count_Gap(*countdown.State);
}

bool Run_Gap_Timer(SoldierScript& carrier, GameObject* object, int32_t number) {
  if (number < Gap_Timer_First || number >= Gap_Timer_End) return false;
  PlayerCombatState& state = CombatState.Entries[(number - Gap_Timer_First) % CombatStateTable::Players];
  if (state.CountLeft && state.GapCarrier == &carrier && state.GapTimer == number) Count_Gap_Tick(state, carrier, object);
  return true;
}

void Move_Gaps_Carried_By(const SoldierScript& carrier) {
  for (PlayerCombatState& state : CombatState.Entries)
    if (state.CountLeft && state.GapCarrier == &carrier) Count_Gap(state);
}
