#include "guard/start_report.h"

#include "engine/host_entry_table.h"
#include "platform/console.h"
#include "platform/printed_lines.h"
#include "settings/combat_time_setting.h"
#include "settings/host_ini.h"

void Report_Server_Build_Limits() {
  // A player's team comes from the host's player records: without them every damager is on
  // the victim's team. Without the parser the settings file is never read.
  const bool has_teams = HostEntries.Find_Player && HostEntries.Get_Player_Value;
  if (has_teams && Host_Has_Ini_Parser()) return;
  Console_Print(Line::Build_Limits, static_cast<double>(Combat_Time_At_Start));
}

void Report_No_Object_Create_Hook() {
  Console_Print(Line::No_Object_Create_Hook);
}

void Report_Player_Unguarded(int32_t player_id, int32_t players_guarded) {
  Console_Print(Line::Player_Unguarded, players_guarded, player_id);
}
