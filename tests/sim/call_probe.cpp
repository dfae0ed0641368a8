/*
 * Calls plug-in functions through an assembly stub that pushes the 32-bit arguments, puts the
 * object in ECX and loads EBX, ESI and EDI with marker values before the call. Afterwards the stub
 * writes EAX, EDX, a mask of which markers survived, the bytes of arguments the callee removed
 * and, if asked, the x87 result into a ProbedCall. Misbehaviour compares that record with what the
 * convention requires, and Call_Checked reports any mismatch through Report_Fault while still
 * answering EAX.
 */
#include "tests/sim/call_probe.h"

#include <cstddef>
#include <cstring>

#include "tests/sim/host_faults.h"

namespace sim {

// The stub stores at fixed offsets 0 to 16 of the ProbedCall, so these asserts make any change to
// the field order fail to compile.
static_assert(offsetof(ProbedCall, eax) == 0 && offsetof(ProbedCall, edx) == 4, "the probe writes EAX, EDX first");
static_assert(offsetof(ProbedCall, removed) == 8 && offsetof(ProbedCall, kept) == 12, "then what it measured");
static_assert(offsetof(ProbedCall, st0) == 16, "then the x87 result");

}  // namespace sim

// cdecl: function, object, arguments, count, float_result, out at 8..28(%ebp). EBP is the
// anchor: before the pushes ESP is EBP - 12, so after the call the callee removed
// ESP - (EBP - 12 - 4 * count) bytes.
extern "C" void bw_probe_call(const void*, const void*, const uint32_t*, uint32_t, uint32_t, sim::ProbedCall*);
extern "C" char bw_probe_return_site[];
// removed is ESP - EBP + 12 + 4 * count. For example, with count 2 a cdecl callee leaves ESP at
// EBP-20, giving 0, and a callee that pops both arguments leaves EBP-12, giving 8. Resetting ESP
// from EBP-12 lets the stub return whatever the callee did to the stack.
asm(R"(
  .text
  .globl _bw_probe_call
  .globl _bw_probe_return_site
_bw_probe_call:
  pushl %ebp
  movl %esp, %ebp
  pushl %ebx
  pushl %esi
  pushl %edi
  movl 16(%ebp), %esi
  movl 20(%ebp), %ecx
1:
  testl %ecx, %ecx
  jz 2f
  decl %ecx
  pushl (%esi,%ecx,4)
  jmp 1b
2:
  movl $0x0EB00EB0, %ebx
  movl $0x0E510E51, %esi
  movl $0x0ED10ED1, %edi
  movl 12(%ebp), %ecx
  call *8(%ebp)
_bw_probe_return_site:
  movl 28(%ebp), %ecx
  movl %eax, 0(%ecx)
  movl %edx, 4(%ecx)
  xorl %eax, %eax
  cmpl $0x0EB00EB0, %ebx
  jne 3f
  orl $1, %eax
3:
  cmpl $0x0E510E51, %esi
  jne 4f
  orl $2, %eax
4:
  cmpl $0x0ED10ED1, %edi
  jne 5f
  orl $4, %eax
5:
  movl %eax, 12(%ecx)
  movl %esp, %eax
  subl %ebp, %eax
  addl $12, %eax
  movl 20(%ebp), %edx
  leal (%eax,%edx,4), %eax
  movl %eax, 8(%ecx)
  cmpl $0, 24(%ebp)
  je 6f
  fstpt 16(%ecx)
6:
  leal -12(%ebp), %esp
  popl %edi
  popl %esi
  popl %ebx
  popl %ebp
  ret
)");

namespace sim {

const char* Name_Of(Convention convention) {
  switch (convention) {
    case Convention::Cdecl:
      return "cdecl";
    case Convention::Thiscall:
      return "thiscall";
    case Convention::Stdcall:
      return "stdcall";
  }
  // Reached only for a value outside the enum.
  return "?";
}

ProbedCall Probe_Call(const void* function, const void* object, const uint32_t* arguments, uint32_t count,
                      bool float_result) {
  ProbedCall call{};
  // The stub tests float_result as a whole 32-bit word against 0, so it is passed as 0 or 1.
  bw_probe_call(function, object, arguments, count, float_result ? 1 : 0, &call);
  return call;
}

// The removal mismatch comes first, then each register whose kept bit is clear, joined by "; ".
// For example, kept = 5 adds "did not keep ESI".
std::string Misbehaviour(const ProbedCall& call, Convention convention, uint32_t count) {
  std::string wrong;
  const auto expected = static_cast<int32_t>(Removed_By(convention, count));
  if (call.removed != expected)
    wrong = "as a " + std::string(Name_Of(convention)) + " callee with " + std::to_string(count) +
            " stack arguments it should remove " + std::to_string(expected) + " bytes of them, but removed " +
            std::to_string(call.removed);
  const char* const registers[] = {"EBX", "ESI", "EDI"};
  for (int bit = 0; bit < 3; ++bit)
    if (!(call.kept & (1u << bit)))
      wrong += (wrong.empty() ? "" : "; ") + std::string("did not keep ") + registers[bit];
  return wrong;
}

uint32_t Call_Checked(const char* what, Convention convention, const void* function, const void* object,
                      std::initializer_list<uint32_t> arguments) {
  const auto count = static_cast<uint32_t>(arguments.size());
  const ProbedCall call = Probe_Call(function, object, arguments.begin(), count);
  const std::string wrong = Misbehaviour(call, convention, count);
  // The fault is reported, but EAX is still returned so the caller can go on.
  if (!wrong.empty()) Report_Fault(std::string(what) + ": " + wrong);
  return call.eax;
}

const void* Probe_Return_Site() { return bw_probe_return_site; }

// memcpy copies the bits without an aliasing cast; for example, 1.0f gives 0x3F800000.
uint32_t Float_Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace sim
