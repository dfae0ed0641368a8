#pragma once
#include <string>

namespace sim {

// Calls every value-form slot of a vector math table object the way the host calls it:
// slots 0, 2, 4, 5, 8, 9 of either table and, on the 3-component table, 12 and 14 with the
// result pointer as the first stack argument (host_order_call.h), and 16, which returns a
// float, as a plain thiscall. For each slot it checks the result in the caller's buffer
// and nothing written past it, EAX holding that buffer, a balanced stack, and the object
// and the inputs left as they were. components is 3 or 4; label starts every message.
void Expect_Value_Slots_Answer_Host_Order_Calls(void* table, int components, const std::string& label);

}  // namespace sim
