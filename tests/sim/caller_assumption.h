#pragma once
#include <cstdint>

// What a caller of the plug-in's compiler assumed about the callee it has just called.
//
// A caller either keeps its outgoing arguments in a fixed area at the bottom of its frame,
// or pushes them just before the call; compilers use both, even within one program. After
// a call to a function that it takes to remove its own stack arguments (stdcall, thiscall),
// a caller of the first kind re-reserves them with `sub $n, %esp` before it next uses the
// stack pointer; a caller of the second kind does nothing. After a cdecl call the first does
// nothing and the second removes its pushes with `add $n, %esp`.
//
// A caller may also fold that `sub` into its epilogue. So this first follows the caller from
// the return address to its `ret`, once with the stack_arguments words removed and once
// with them kept: when only one of the two finds a return address there, that is the
// caller's assumption. Otherwise, reading forward over the few instructions that do not
// touch ESP (moves of the result, register arithmetic, x87 and SSE moves), it finds that
// `sub` and answers its n, or that `add` and answers 0. Finding neither, it reads back over
// the call instruction (and a load of ECX, the object of a member call): a push there means
// the caller took the callee to remove its stack_arguments words; anything else, 0.
//
// entry_esp is ESP on entry to the callee: the return address, then the stack arguments.
namespace sim {

uint32_t Assumed_Removal(const uint32_t* entry_esp, uint32_t stack_arguments);

}  // namespace sim
