#pragma once
#include <cstddef>

// The pages the plug-in sent through the host's console command, as the simulator's event
// log holds them ("console: ppage <player id> <text>"), counted by kind.
namespace sim {

struct PageCounts {
  size_t in_combat = 0;      // a period started (CombatMessages=1)
  size_t out_of_combat = 0;  // a period ended and the player can refill (CombatMessages=1)
  size_t switched = 0;       // a switch to a free character in combat, whatever the key
  size_t Messages() const { return in_combat + out_of_combat; }
  size_t All() const { return in_combat + out_of_combat + switched; }
};

// The pages among the events logged from that index on.
PageCounts Pages_Since(size_t event_index);

}  // namespace sim
