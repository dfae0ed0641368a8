/*
 * Turns Probe_Call's count of removed bytes into what was left: with count 2, a callee removing 8
 * bytes leaves 0, and one removing none leaves 8.
 */
#include "tests/sim/thiscall_probe.h"

#include "tests/sim/call_probe.h"

namespace sim {

uint32_t Call_Thiscall_Measuring_Stack(const void* function, void* object, const uint32_t* arguments, uint32_t count,
                                       int32_t* stack_left) {
  const ProbedCall call = Probe_Call(function, object, arguments, count);
  *stack_left = static_cast<int32_t>(4 * count) - call.removed;
  return call.eax;
}

}  // namespace sim
