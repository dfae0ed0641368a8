#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/sim/call_probe.h"

// Every call from the plug-in into the simulated host (host routines at the builds'
// addresses, command-table entries, virtual functions of host objects, the destroy-request
// callback) enters through a checking stub, which checks the call as the host's code
// would feel it and then calls the simulator's own function:
//
// - Stack. A callee cannot see what its caller does after the return, so the stub reads
//   it from the caller's code (caller_assumption.h): how many bytes of stack arguments the
//   caller assumed the routine removes. It compares that with what the host's routine of
//   that convention removes. On a mismatch it reports a fault naming the routine and
//   returns as the caller assumed, so the test goes on to its end and fails there rather
//   than crashing.
// - ECX. A member routine (thiscall) takes its object in ECX; the stub asks the routine's
//   own check whether ECX holds an object of its kind (any non-null value without one).
//   A wrong object is a fault, and the routine is not called: the call answers 0.
// - The simulator's own function is called through the stack-measuring probe, so a
//   registration with the wrong convention or argument count shows as a fault as well.
//
// To give the plug-in a new host routine, describe it once with a HostRoutine and hand out
// Checked_Entry(routine): at a build's address see Install_Build (host_image.cpp, one table
// row per routine), in the command table see Install_Command (command_table.h).
namespace sim {

// EAX (and EDX), or the x87 register ST0, handed on with all the bits the routine left there.
enum class Returns { Word, Float };

struct HostRoutine {
  const char* name;          // as the fault messages name it
  Convention convention;     // the host's: Cdecl or Thiscall
  uint32_t stack_arguments;  // 32-bit words on the stack (for thiscall: besides ECX)
  const void* function;      // the simulator's function, of exactly that form; null: no model answers
  Returns returns = Returns::Word;
  bool (*accepts_object)(const void* object) = nullptr;  // thiscall: is ECX an object of its kind
};

// The stub through which the plug-in is to call the routine. One stub per distinct
// routine, made on first use and kept for the life of the process.
const void* Checked_Entry(const HostRoutine& routine);

// While calls is not null, the name of every routine called through a stub is appended to
// it, in call order: a test compares the host calls of two runs.
void Record_Host_Calls(std::vector<std::string>* calls);

// A host function that no model answers, called with an unknown argument count: it reports
// "unexpected call of <name>", answers 0 and returns as its caller assumed.
const void* Unexpected_Entry(const char* name);

}  // namespace sim
