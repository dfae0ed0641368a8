#include "guard/start_report.h"

#include "engine/host_entry_table.h"
#include "platform/console.h"
#include "settings/combat_time_setting.h"
#include "settings/host_ini.h"

void Report_Server_Build_Limits() {
  // A player's team comes from the host's player records: without them every damager is on
  // the victim's team. Without the parser the settings file is never read.
  const bool has_teams = HostEntries.Find_Player && HostEntries.Get_Player_Value;
  if (has_teams && Host_Has_Ini_Parser()) return;
  Console_Print(
      "brakewater.dll: this server build gives the plug-in no player teams and no settings parser: the "
      "guard can start no combat period, %s is not read, and the period stays %f seconds\n",
      Settings_File_Name, static_cast<double>(Combat_Time_At_Start));
}

void Report_No_Object_Create_Hook() {
  Console_Print(
      "brakewater.dll: bhs.dll has no NewAddObjectCreateHook, so no player gets the guard; install a "
      "bhs.dll that has it\n");
}

void Report_Player_Unguarded(int32_t player_id, int32_t players_guarded) {
  Console_Print(
      "brakewater.dll: more than %d players at once: player %d is not guarded until another leaves (said once a "
      "level)\n",
      players_guarded, player_id);
}
