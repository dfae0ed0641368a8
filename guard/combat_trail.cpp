#include "guard/combat_trail.h"

#include "gamelog/game_log.h"
#include "guard/combat_period.h"
#include "guard/combat_state.h"
#include "guard/combat_trail_lines.h"
#include "guard/damaged_setter.h"
#include "platform/printed_lines.h"

bool Combat_Trail_On = false;

namespace {

// The damager of the hit whose countdown is being attached.
bool Damager_Noted = false;
int32_t Damager_Player = -1;

// Restarts of each entry's running period, counted from its start line.
int32_t Restarts[CombatStateTable::Players] = {};

const char* Reason_Text(PeriodEnd why) {
  switch (why) {
    case PeriodEnd::RanOut: return Trail_Ran_Out;
    case PeriodEnd::Died: return Trail_Died;
    case PeriodEnd::LevelLoad: return Trail_Level_Load;
    case PeriodEnd::PlayerLeft: return Trail_Left;
    case PeriodEnd::NoOtherSoldier: return Trail_No_Other_Soldier;
    case PeriodEnd::NoMemory: return Trail_No_Memory;
  }
  return Trail_No_Memory;
}

}  // namespace

void Note_Trail_Damager(GameObject* damager) {
  Damager_Noted = true;
  Damager_Player = Get_Player_ID(damager);
}

void Forget_Trail_Damager() { Damager_Noted = false; }

void Trail_Period_Started(const PlayerCombatState& state, bool restarted) {
  int32_t& restarts = Restarts[Entry_Index(state)];
  if (restarted) {
    ++restarts;
    return;
  }
  restarts = 0;
  const auto health = static_cast<double>(state.StartHealthFraction);
  const auto armor = static_cast<double>(state.StartArmorFraction);
  if (!Damager_Noted)
    Write_Game_Log_Line(Trail_Header, Line::Trail_Start_Without_Hit, state.PlayerId, health, armor);
  else if (Damager_Player < 0)
    Write_Game_Log_Line(Trail_Header, Line::Trail_Start_By_Object, state.PlayerId, health, armor);
  else
    Write_Game_Log_Line(Trail_Header, Line::Trail_Start_By_Player, state.PlayerId, Damager_Player, health, armor);
}

// The order shows in what counts the period when the new soldier comes: the countdown on
// the old soldier, or the count it left when the host removed it first.
void Trail_Switch(const PlayerCombatState& state, GameObject* soldier, bool free_character) {
  const char* order = nullptr;
  double gap = 0.0;
  if (state.Countdown && state.Countdown->Owner != soldier) {
    order = Trail_New_First;
  } else if (state.CountLeft) {
    order = Trail_Old_First;
    gap = state.GapTicks * static_cast<double>(Countdown_Tick_Seconds);
  } else {
    return;  // nothing counts a period to switch in
  }
  if (free_character)
    Write_Game_Log_Line(Trail_Header, Line::Trail_Switch_Free, state.PlayerId, order, gap, static_cast<double>(state.SecondsRemaining),
                     static_cast<double>(state.StartHealthFraction), static_cast<double>(state.StartArmorFraction));
  else
    Write_Game_Log_Line(Trail_Header, Line::Trail_Switch_Costly, state.PlayerId, order, gap);
}

void Trail_Period_Ended(const PlayerCombatState& state, PeriodEnd why) {
  Write_Game_Log_Line(Trail_Header, Line::Trail_End, state.PlayerId, Reason_Text(why), Restarts[Entry_Index(state)]);
}

void Trail_Unguarded(int32_t player_id) {
  Write_Game_Log_Line(Trail_Header, Line::Trail_Unguarded, player_id, CombatStateTable::Players);
}
