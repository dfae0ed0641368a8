#include "guard/combat_trail.h"

#include "gamelog/game_log.h"
#include "guard/combat_trail_lines.h"
#include "platform/printed_lines.h"

namespace {

const char* Reason_Text(PeriodEnd why) {
  switch (why) {
    case PeriodEnd::RanOut: return Trail_Ran_Out;
    case PeriodEnd::Died: return Trail_Died;
    case PeriodEnd::LevelLoad: return Trail_Level_Load;
    case PeriodEnd::PlayerLeft: return Trail_Left;
    case PeriodEnd::NoOtherSoldier: return Trail_No_Other_Soldier;
    case PeriodEnd::NoMemory: return Trail_No_Memory;
    case PeriodEnd::Unload: return Trail_Unload;
  }
  return Trail_No_Memory;
}

void Started(int32_t player, PeriodDamager damager, float start_health, float start_armor, float /*seconds*/) {
  const auto health = static_cast<double>(start_health);
  const auto armor = static_cast<double>(start_armor);
  if (!damager.Seen)
    Write_Game_Log_Line(Trail_Header, Line::Trail_Start_Without_Hit, player, health, armor);
  else if (damager.Player < 0)
    Write_Game_Log_Line(Trail_Header, Line::Trail_Start_By_Object, player, health, armor);
  else
    Write_Game_Log_Line(Trail_Header, Line::Trail_Start_By_Player, player, damager.Player, health, armor);
}

void Switched(int32_t player, const PeriodSwitch& change) {
  const char* order = change.Order == SwitchOrder::OldFirst ? Trail_Old_First : Trail_New_First;
  if (change.FreeCharacter)
    Write_Game_Log_Line(Trail_Header, Line::Trail_Switch_Free, player, order, change.GapSeconds,
                        static_cast<double>(change.PageSeconds), static_cast<double>(change.StartHealth),
                        static_cast<double>(change.StartArmor));
  else
    Write_Game_Log_Line(Trail_Header, Line::Trail_Switch_Costly, player, order, change.GapSeconds);
}

void Ended(int32_t player, PeriodEnd why, int32_t restarts) {
  Write_Game_Log_Line(Trail_Header, Line::Trail_End, player, Reason_Text(why), restarts);
}

void Unguarded(int32_t player, int32_t players_guarded) {
  Write_Game_Log_Line(Trail_Header, Line::Trail_Unguarded, player, players_guarded);
}

// The level's first line. Game log texts are cut at 2047 characters (Format_String), the
// message and then the whole line with its time and header, so a section name of more than
// 2007 characters loses its end and the closing bracket: the line is cut, never overrun.
void Level_Started(const char* section) {
  if (section)
    Write_Game_Log_Line(Trail_Header, Line::Trail_Level_Section, section);
  else
    Write_Game_Log_Line(Trail_Header, Line::Trail_Level_Without_Section);
}

}  // namespace

// A restart is counted, not written: the end line says how many there were.
const PeriodListener Combat_Trail = {.Started = Started,
                                     .Restarted = nullptr,
                                     .Switched = Switched,
                                     .Ended = Ended,
                                     .Unguarded = Unguarded,
                                     .LevelStarted = Level_Started};
