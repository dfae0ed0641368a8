/*
 * Keeps one row per period listener with the rule that puts it in force, and answers both the
 * settings report and the registered listeners from the same rows, so the two agree.
 */
#include "guard/listener_table.h"

#include <iterator>

#include "guard/combat_messages.h"
#include "guard/combat_period.h"
#include "guard/combat_trail.h"
#include "guard/period_listeners.h"

namespace {

struct ListenerRow {
  const PeriodListener* Listener;
  bool (*In_Force)(const SettingValues& settings);
  // Pointer to the flag that Listeners_For sets from this row's rule.
  bool ListenersInForce::*Reported;  // where the settings report reads it
};

bool Trail_In_Force(const SettingValues& settings) { return settings.CombatTrail; }

// A period that ends at its first tick (0.01 s or less) would page twice for every hit.
bool Messages_In_Force(const SettingValues& settings) {
  // A combat time of 0.01 or less fails this even with CombatMessages on.
  return settings.CombatMessages && settings.CombatTime > Countdown_Tick_Seconds;
}

constexpr ListenerRow Listener_Table[] = {
    {&Combat_Trail, &Trail_In_Force, &ListenersInForce::CombatTrail},
    {&Combat_Messages, &Messages_In_Force, &ListenersInForce::CombatMessages},
};
static_assert(std::size(Listener_Table) == PeriodListeners::Most, "room in force for each row, and no more");

}  // namespace

ListenersInForce Listeners_For(const SettingValues& settings) {
  ListenersInForce in_force{};
  for (const ListenerRow& row : Listener_Table) in_force.*row.Reported = row.In_Force(settings);
  return in_force;
}

void Put_Listeners_In_Force(const SettingValues& settings) {
  // Clearing first drops a listener whose rule held only for the level before.
  Clear_Period_Listeners();
  for (const ListenerRow& row : Listener_Table)
    if (row.In_Force(settings)) Add_Period_Listener(*row.Listener);
}
