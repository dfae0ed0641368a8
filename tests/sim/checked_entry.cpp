#include "tests/sim/checked_entry.h"

#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "tests/sim/caller_assumption.h"
#include "tests/sim/host_faults.h"

namespace sim {

namespace {

// What the common stub and the dispatcher share, on the common stub's stack.
struct StubFrame {
  uint32_t index;         // the routine's registration
  uint32_t ecx;           // ECX at entry
  const uint32_t* entry;  // ESP at entry: the return address, then the stack arguments
  uint32_t eax, edx;      // the result
  long double st0;        // the x87 result, all 80 bits as the routine left them
  uint32_t pop_bytes;     // stack argument bytes to remove on return
  uint32_t float_result;  // non-zero: load st0 into ST0
};
static_assert(offsetof(StubFrame, eax) == 12 && offsetof(StubFrame, edx) == 16, "read by the common stub");
static_assert(offsetof(StubFrame, st0) == 20 && offsetof(StubFrame, pop_bytes) == 32, "read by the common stub");
static_assert(offsetof(StubFrame, float_result) == 36 && sizeof(StubFrame) == 40, "read by the common stub");

struct Registration {
  HostRoutine routine;
  std::string name;
  const void* stub;
};

std::vector<std::string>* Host_Call_Record = nullptr;

std::deque<Registration>& Registrations() {
  static std::deque<Registration> registrations;
  return registrations;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "checked entries: %s (%lu)\n", what, GetLastError());
  std::abort();
}

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

}  // namespace

}  // namespace sim

extern "C" void bw_host_stub_dispatch(sim::StubFrame* frame);

// Entered from a routine's own stub ("push index; jmp common") with [esp] the index,
// [esp + 4] the return address and the caller's stack arguments above it. It builds a
// StubFrame, lets the dispatcher fill it, then returns with the result in EAX and EDX (and
// ST0), removing pop_bytes of stack arguments, with EBX, ESI, EDI and EBP as it found them.
asm(R"(
  .text
  .globl _bw_host_stub_common
_bw_host_stub_common:
  pushl %ebp
  movl %esp, %ebp
  pushl %ebx
  pushl %esi
  pushl %edi
  subl $44, %esp
  movl 4(%ebp), %eax
  movl %eax, 4(%esp)
  movl %ecx, 8(%esp)
  leal 8(%ebp), %eax
  movl %eax, 12(%esp)
  leal 4(%esp), %eax
  movl %eax, (%esp)
  call _bw_host_stub_dispatch
  movl 36(%esp), %ecx
  leal 8(%ebp,%ecx), %ecx
  movl 8(%ebp), %eax
  movl %eax, (%ecx)
  cmpl $0, 40(%esp)
  je 1f
  fldt 24(%esp)
1:
  movl 16(%esp), %eax
  movl 20(%esp), %edx
  leal -12(%ebp), %esp
  popl %edi
  popl %esi
  popl %ebx
  popl %ebp
  movl %ecx, %esp
  ret
)");
extern "C" char bw_host_stub_common[];

void bw_host_stub_dispatch(sim::StubFrame* frame) {
  using namespace sim;
  const Registration& r = Registrations()[frame->index];
  const HostRoutine& routine = r.routine;
  if (Host_Call_Record) Host_Call_Record->push_back(r.name);
  const uint32_t return_address = frame->entry[0];
  const uint32_t* arguments = frame->entry + 1;
  const uint32_t removes = Removed_By(routine.convention, routine.stack_arguments);
  const uint32_t assumed = reinterpret_cast<const void*>(return_address) == Probe_Return_Site()
                               ? removes
                               : Assumed_Removal(frame->entry, routine.stack_arguments);

  frame->eax = frame->edx = 0;
  frame->st0 = 0;
  frame->pop_bytes = assumed;  // the caller's stack stays as the caller thinks it is
  frame->float_result = routine.returns == Returns::Float;

  if (!routine.function) {
    Report_Fault("unexpected call of " + r.name + " (from " + Hex(return_address) + ")");
    return;
  }
  if (assumed != removes)
    Report_Fault(r.name + ": the caller takes it to remove " + std::to_string(assumed) +
                 " bytes of stack arguments, but the host's " + Name_Of(routine.convention) + " routine with " +
                 std::to_string(routine.stack_arguments) + " stack arguments removes " + std::to_string(removes) +
                 " (called from " + Hex(return_address) + "): wrong calling convention");
  if (routine.convention == Convention::Thiscall) {
    const void* object = reinterpret_cast<const void*>(frame->ecx);
    const bool accepted = routine.accepts_object ? routine.accepts_object(object) : object != nullptr;
    if (!accepted) {
      Report_Fault(r.name + ": ECX holds " + Hex(frame->ecx) +
                   ", which is no object of its kind (a member routine takes its object in ECX; called from " +
                   Hex(return_address) + ")");
      return;
    }
  }
  const ProbedCall call = Probe_Call(routine.function, reinterpret_cast<const void*>(frame->ecx), arguments,
                                     routine.stack_arguments, routine.returns == Returns::Float);
  const std::string wrong = Misbehaviour(call, routine.convention, routine.stack_arguments);
  if (!wrong.empty()) Report_Fault("the simulator's own " + r.name + " is registered wrongly: " + wrong);
  frame->eax = call.eax;
  frame->edx = call.edx;
  frame->st0 = call.st0;
}

namespace sim {

namespace {

// Stubs live in one executable block: "push imm32; jmp rel32" each.
constexpr uint32_t Stub_Bytes = 10, Arena_Bytes = 0x10000;

const void* Make_Stub(uint32_t index) {
  static uint8_t* arena = nullptr;
  static uint32_t used = 0;
  if (!arena) {
    arena = static_cast<uint8_t*>(VirtualAlloc(nullptr, Arena_Bytes, MEM_RESERVE | MEM_COMMIT, PAGE_EXECUTE_READWRITE));
    if (!arena) Fail("cannot allocate the stub arena");
  }
  if (used + Stub_Bytes > Arena_Bytes) Fail("out of stub space");
  uint8_t* stub = arena + used;
  used += Stub_Bytes;
  stub[0] = 0x68;
  std::memcpy(stub + 1, &index, 4);
  stub[5] = 0xE9;
  const int32_t displacement =
      static_cast<int32_t>(reinterpret_cast<uintptr_t>(bw_host_stub_common) - reinterpret_cast<uintptr_t>(stub + 10));
  std::memcpy(stub + 6, &displacement, 4);
  FlushInstructionCache(GetCurrentProcess(), stub, Stub_Bytes);
  return stub;
}

bool Same(const HostRoutine& a, const HostRoutine& b) {
  return std::strcmp(a.name, b.name) == 0 && a.convention == b.convention && a.stack_arguments == b.stack_arguments &&
         a.function == b.function && a.returns == b.returns && a.accepts_object == b.accepts_object;
}

}  // namespace

const void* Checked_Entry(const HostRoutine& routine) {
  std::deque<Registration>& registrations = Registrations();
  for (const Registration& r : registrations)
    if (Same(r.routine, routine)) return r.stub;
  const auto index = static_cast<uint32_t>(registrations.size());
  registrations.push_back(Registration{routine, routine.name, nullptr});
  Registration& added = registrations.back();
  added.routine.name = added.name.c_str();  // the registration keeps its own copy of the name
  added.stub = Make_Stub(index);
  return added.stub;
}

void Record_Host_Calls(std::vector<std::string>* calls) { Host_Call_Record = calls; }

const void* Unexpected_Entry(const char* name) {
  return Checked_Entry(HostRoutine{name, Convention::Cdecl, 0, nullptr});
}

}  // namespace sim
