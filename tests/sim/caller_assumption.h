#pragma once
#include <cstdint>

// What a caller of the plug-in's compiler assumed about the callee it has just called.
//
// The plug-in keeps its outgoing arguments in a fixed area at the bottom of its frame (the
// cross compiler's default). After a call to a function that it takes to remove its own
// stack arguments (stdcall, thiscall), it re-reserves them with `sub $n, %esp` before it
// next uses the stack pointer; after a cdecl call it does not. Reading forward from the
// return address over the few instructions that do not touch ESP (moves of the result,
// register arithmetic, x87 and SSE moves), this finds that `sub` and answers its n: the
// bytes the caller assumed the callee removed. It answers 0 at the first instruction that
// uses ESP otherwise, transfers control, or that it does not know.
namespace sim {

uint32_t Assumed_Removal(const uint8_t* return_address);

}  // namespace sim
