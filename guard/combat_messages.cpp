#include "guard/combat_messages.h"

#include "guard/page_line.h"

namespace {

void Started(int32_t player, PeriodDamager /*damager*/, float /*start_health*/, float /*start_armor*/, float seconds) {
  Page_In_Combat(player, seconds);
}

// Told where he can refill again sooner than, or just as, the start page said: the period ran
// out, no countdown could go on counting it, or the plug-in stops guarding.
bool Can_Refill_Told(PeriodEnd why) {
  return why == PeriodEnd::RanOut || why == PeriodEnd::NoMemory || why == PeriodEnd::Unload;
}

void Ended(int32_t player, PeriodEnd why, int32_t /*restarts*/) {
  if (Can_Refill_Told(why)) Page_Out_Of_Combat(player);
}

}  // namespace

const PeriodListener Combat_Messages = {
    .Started = Started, .Restarted = nullptr, .Switched = nullptr, .Ended = Ended, .Unguarded = nullptr,
    .LevelStarted = nullptr};
