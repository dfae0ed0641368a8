#include "host/game_object_queries.h"

#include "engine/ascii_names.h"
#include "engine/host_entry_table.h"
#include "engine/host_object_layout.h"
#include "host/command_table.h"
#include "host/destroy_request.h"

namespace {

constexpr int32_t No_Team = 0;
constexpr int Find_Definition_Constant = 1;
constexpr int32_t Purchase_Categories = 5;

const char* Script_Name(void* script) { return Call_Host_Virtual<const char*>(script, HostSlot::Script_Get_Name); }

}  // namespace

int32_t Get_Player_Team(GameObject* object) {
  // A host build without the player entries has no player records to ask.
  if (!HostEntries.Find_Player || !HostEntries.Get_Player_Value) return No_Team;
  // The host is asked for every id: -1 (no player), which it answers with null, and any
  // player id, however high. Ids beyond the combat state table are real players on a
  // long-running server; only the table's readers and writers keep to its range.
  auto* player = static_cast<uint8_t*>(HostEntries.Find_Player(Get_Player_ID(object)));
  if (!player) return No_Team;
  return HostEntries.Get_Player_Value(player + HostPlayerRecord_TeamSubObject);
}

bool Is_In_Vehicle(GameObject* object) {
  if (!Is_Valid_Object(object)) return false;
  HostSoldier* soldier = Object_As_Soldier(object);
  if (!soldier || !soldier->Vehicle || !Is_Valid_Object(soldier->Vehicle)) return false;
  return Call_Host_Virtual<int32_t>(soldier->Vehicle, HostSlot::GameObject_Is_Vehicle) != 0;
}

int32_t Get_Preset_Cost(const char* preset_name, int32_t team) {
  // A host build without the purchase entries has nothing to buy: everything costs 0.
  if (!HostEntries.Find_Definition || !HostEntries.Get_Team_Purchase_Entry || !HostEntries.Get_Purchase_List) return 0;

  uint32_t wanted = 0;
  if (preset_name)
    if (void* definition = HostEntries.Find_Definition(preset_name, Find_Definition_Constant))
      wanted = Call_Host_Virtual<uint32_t>(definition, HostSlot::Definition_Get_Id);

  auto* record = static_cast<HostTeamPurchaseRecord*>(HostEntries.Get_Team_Purchase_Entry(team));
  if (record && record->DefinitionId == wanted) return record->Cost;

  for (int32_t category = 0; category < Purchase_Categories; ++category) {
    auto* list = static_cast<HostPurchaseList*>(HostEntries.Get_Purchase_List(category, team));
    if (!list) continue;
    for (uint32_t entry = 0; entry < HostPurchaseList::Entries; ++entry) {
      if (list->DefinitionIds[entry] == wanted) return list->Costs[entry];
      for (uint32_t alternative : list->AlternativeIds[entry])
        if (alternative == wanted) return list->Costs[entry];
    }
  }
  return 0;
}

bool Is_Script_Attached(GameObject* object, const char* script_name) {
  if (!Is_Valid_Object(object)) return false;
  auto* game_object = static_cast<HostGameObject*>(object);
  const int32_t count = game_object->ScriptCount;
  for (int32_t i = 0; i < count; ++i)
    if (Names_Equal_Ignoring_Case(Script_Name(game_object->Scripts[i]), script_name)) return true;
  return false;
}

void Remove_Scripts_Named(GameObject* object, const char* script_name) {
  if (!Is_Valid_Object(object) || !DestroyRequestCallback) return;
  auto* game_object = static_cast<HostGameObject*>(object);
  const int32_t count = game_object->ScriptCount;
  for (int32_t i = 0; i < count; ++i) {
    void* script = game_object->Scripts[i];  // the array is read anew at every step
    if (Names_Equal_Ignoring_Case(Script_Name(script), script_name))
      Request_Destroy(static_cast<ScriptImpClass*>(script));
  }
}
