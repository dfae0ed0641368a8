#pragma once
#include <cstdint>

// Calls a member function that returns a struct by value the way the host's compiler
// does: the object in ECX, the arguments pushed from last to first, then the result
// pointer pushed last, so that it is the first stack argument. The callee must remove
// every stack argument, the result pointer included, and return the result pointer in EAX.
// *stack_left is 0 when it removed exactly those words, 4 * n when it left n behind,
// negative when it removed too many. Answers EAX.
namespace sim {

uint32_t Call_Host_Order_Returning_Struct(const void* function, void* object, void* result, const uint32_t* arguments,
                                          uint32_t count, int32_t* stack_left);

}  // namespace sim
