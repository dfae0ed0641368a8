#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

// A call made the way the host makes it, measured: how many bytes of stack arguments the
// callee removed, and whether it kept EBX, ESI and EDI, which every convention of the
// platform obliges a callee to keep. The registers carry recognisable values into the
// call, so a callee that uses one without restoring it shows. (EBP is kept too, or the
// probe could not find its own frame again.)
namespace sim {

// Stdcall is here only to name what a wrong declaration would assume.
enum class Convention { Cdecl, Thiscall, Stdcall };

const char* Name_Of(Convention convention);

// Bytes of stack arguments that a callee of the convention removes itself.
constexpr uint32_t Removed_By(Convention convention, uint32_t stack_arguments) {
  return convention == Convention::Cdecl ? 0 : 4 * stack_arguments;
}

struct ProbedCall {
  uint32_t eax, edx;
  int32_t removed;  // bytes of stack arguments the callee removed (negative: it pushed more)
  uint32_t kept;    // bit 0 EBX, bit 1 ESI, bit 2 EDI: set when the callee kept it
  long double st0;  // the x87 result with all its 80 bits, when the call was made for one
};

// Pushes count 32-bit arguments (the first lowest), puts object into ECX and calls.
// With float_result the callee's x87 result is taken into st0.
ProbedCall Probe_Call(const void* function, const void* object, const uint32_t* arguments, uint32_t count,
                      bool float_result = false);

// What the callee did wrong for a callee of the convention with count stack arguments, as
// a sentence; empty when it behaved.
std::string Misbehaviour(const ProbedCall& call, Convention convention, uint32_t count);

// Calls a function of the plug-in the way the host calls it; a callee that misbehaves
// (see Misbehaviour) is reported as a fault "<what>: <misbehaviour>". Answers EAX.
uint32_t Call_Checked(const char* what, Convention convention, const void* function, const void* object,
                      std::initializer_list<uint32_t> arguments);

// The address right after the probe's own call instruction: a return address there is
// the probe's, which measures the stack itself.
const void* Probe_Return_Site();

// Arguments as the host passes them: 32-bit words.
inline uint32_t Word(const void* pointer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)); }
uint32_t Float_Bits(float value);

}  // namespace sim
