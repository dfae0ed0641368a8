#pragma once
#include <cstdint>

#include "guard/period_listener.h"

// The listeners told of every period's life, put in force by each level load
// (Level_Loaded, after it has ended the periods of the level before) from the settings it
// read, and none before the first level load or after stop. With none in force the rules
// test one count at a step that a listener would be told of, and do nothing else for them.
struct PeriodListeners {
  // Room for every listener the plug-in has: one for each row of the listener table
  // (guard/listener_table.cpp), which checks it at compile time.
  static constexpr int32_t Most = 2;

  const PeriodListener* In_Force[Most];
  int32_t Count;
};

extern PeriodListeners Period_Listeners;

inline bool Anyone_Listening() { return Period_Listeners.Count > 0; }

// No listener in force.
inline void Clear_Period_Listeners() { Period_Listeners.Count = 0; }

// The listener is told of every step from now on, after those added before it; answers
// whether it was added. One already in force is not added again, so that it is never told
// twice, and none beyond the room (the listener table's size check rules that out).
inline bool Add_Period_Listener(const PeriodListener& listener) {
  for (int32_t i = 0; i < Period_Listeners.Count; ++i)
    if (Period_Listeners.In_Force[i] == &listener) return false;
  if (Period_Listeners.Count >= PeriodListeners::Most) return false;
  Period_Listeners.In_Force[Period_Listeners.Count++] = &listener;
  return true;
}

// Tells each listener in force that acts on the step, in the order they were added:
// Tell_Period_Listeners<&PeriodListener::Ended>(player, why, restarts).
template <auto Step, class... Facts>
void Tell_Period_Listeners(const Facts&... facts) {
  for (int32_t i = 0; i < Period_Listeners.Count; ++i)
    if (const auto step = Period_Listeners.In_Force[i]->*Step) step(facts...);
}
