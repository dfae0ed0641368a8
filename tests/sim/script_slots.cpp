/*
 * Calls a script's slot through the stack probe and reports, as faults, an argument count that
 * differs from the table and any stack or register misbehaviour.
 */
#include "tests/sim/script_slots.h"

#include "tests/sim/call_probe.h"
#include "tests/sim/host_faults.h"

namespace sim {

uint32_t Call_Slot_Checked(void* script, int position, std::initializer_list<uint32_t> arguments,
                           const std::string& name) {
  const auto count = static_cast<uint32_t>(arguments.size());
  // A wrong count is reported, but the call is still made.
  if (count != SlotArgumentCount[position])
    Report_Fault("the simulator passes slot " + std::to_string(position) + " " + std::to_string(count) +
                 " arguments instead of " + std::to_string(SlotArgumentCount[position]));
  const ProbedCall call = Probe_Call(Slot_Function(script, position), script, arguments.begin(), count);
  // The stack is measured against the table's count, not the count passed, so one wrong call also
  // shows up as a stack fault.
  const std::string wrong = Misbehaviour(call, Convention::Thiscall, SlotArgumentCount[position]);
  if (!wrong.empty()) Report_Fault(name + " slot " + std::to_string(position) + ": " + wrong);
  return call.eax;
}

}  // namespace sim
