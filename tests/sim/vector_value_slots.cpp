/*
 * Drives each value-form slot of a vector table through the host's calling order and checks the
 * results against sums, products and the like that are exact in single precision, so plain
 * equality decides each component.
 */
#include "tests/sim/vector_value_slots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "tests/sim/host_order_call.h"

namespace sim {
namespace {

// Inputs whose results are exact in single precision. A 3-component call reads only the
// first three floats.
const float A[4] = {2, -3, 4, 1}, B[4] = {4, 6, -8, -0.5f}, S = 2, Axis[4] = {0, -5, 0, 0};

// Which second argument, if any, follows the pointer to the first input.
enum class Second { Vector_B, Scalar_S, None };

struct ValueSlot {
  int slot;
  const char* operation;
  const float* first;
  Second second;
  float expected[4];
  bool three_components_only;
};

// Worked results: Divide gives 2/4 = 0.5 and 1/-0.5 = -2; Cross_Product gives (-3*-8 - 4*6, 4*4 -
// 2*-8, 2*6 - -3*4) = (0, 32, 24); Normalize turns (0, -5, 0) into (0, -1, 0).
const ValueSlot Value_Slots[] = {
    {0, "Add", A, Second::Vector_B, {6, 3, -4, 0.5f}, false},
    {2, "Subtract", A, Second::Vector_B, {-2, -9, 12, 1.5f}, false},
    {4, "Multiply by s", A, Second::Scalar_S, {4, -6, 8, 2}, false},
    {5, "Multiply", A, Second::Vector_B, {8, -18, -32, -0.5f}, false},
    {8, "Divide by s", A, Second::Scalar_S, {1, -1.5f, 2, 0.5f}, false},
    {9, "Divide", A, Second::Vector_B, {0.5f, -0.5f, -0.5f, -2}, false},
    {12, "Cross_Product", A, Second::Vector_B, {0, 32, 24, 0}, true},
    {14, "Normalize", Axis, Second::None, {0, -1, 0, 0}, true},
};

// Words of the caller's result buffer that no result above has: every word past the
// result must still hold it after the call.
constexpr uint32_t Untouched = 0xDEADBEEF;
// Twice the widest result, so a write past four components still lands inside the buffer and
// shows.
constexpr int Buffer_Words = 8;

void* const* Vtable_Of(void* object) { return *static_cast<void* const* const*>(object); }

uint32_t Word_Of(const void* pointer) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)); }

// The inputs, copied so that a slot that writes into them shows it.
struct Inputs {
  // Compared byte by byte, so any change to the bits of an input counts, even one that leaves an
  // equal value.
  float a[4], b[4], s;
  bool operator==(const Inputs& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
};

void Expect_Value_Slot(void* table, int components, const ValueSlot& c, const std::string& label) {
  const std::string where = label + ", slot " + std::to_string(c.slot) + " (" + c.operation + ")";
  Inputs inputs = {};
  std::memcpy(inputs.a, c.first, sizeof inputs.a);
  std::memcpy(inputs.b, B, sizeof inputs.b);
  inputs.s = S;
  const Inputs before = inputs;

  // The first stack argument is always the first input; a pointer to B or to s follows when the
  // slot takes one.
  uint32_t arguments[2] = {Word_Of(inputs.a), 0};
  uint32_t count = 1;
  if (c.second == Second::Vector_B) arguments[count++] = Word_Of(inputs.b);
  if (c.second == Second::Scalar_S) arguments[count++] = Word_Of(&inputs.s);

  uint32_t buffer[Buffer_Words];
  for (uint32_t& word : buffer) word = Untouched;
  void* const* vtable = Vtable_Of(table);

  int32_t stack_left = 0;
  const uint32_t eax = Call_Host_Order_Returning_Struct(vtable[c.slot], table, buffer, arguments, count, &stack_left);

  EXPECT_EQ(eax, Word_Of(buffer)) << where << ": EAX should hold the result pointer";
  // The message counts the hidden result pointer among the pushed words: a slot with two inputs
  // pushes 12 bytes.
  EXPECT_EQ(stack_left, 0) << where << ": bytes of arguments left on the stack (" << 4 * (count + 1)
                           << " pushed, the result pointer included)";
  EXPECT_EQ(Vtable_Of(table), vtable) << where << ": the object's vtable pointer was overwritten";
  EXPECT_TRUE(inputs == before) << where << ": an input changed";
  // Each component is read bit for bit from its buffer word and compared exactly.
  for (int i = 0; i < components; ++i) {
    float component;
    std::memcpy(&component, &buffer[i], sizeof component);
    EXPECT_EQ(component, c.expected[i]) << where << ": component " << i << " of the result";
  }
  // On a 3-component table words 3 to 7 must keep the marker, so a stray fourth float is caught.
  for (int i = components; i < Buffer_Words; ++i)
    EXPECT_EQ(buffer[i], Untouched) << where << ": word " << i << " of the result buffer, past the result";
}

}  // namespace

void Expect_Value_Slots_Answer_Host_Order_Calls(void* table, int components, const std::string& label) {
  ASSERT_TRUE(components == 3 || components == 4) << label << ": components " << components;
  for (const ValueSlot& c : Value_Slots)
    if (components == 3 || !c.three_components_only) Expect_Value_Slot(table, components, c, label);

  if (components == 3) {
    // Dot_Product returns a float in ST(0): no hidden pointer, so both compilers agree.
    using Dot_Value = float(__attribute__((thiscall))*)(void* self, const float* a, const float* b);
    // Slot 16 is called straight through the vtable with A and B: 2*4 + -3*6 + 4*-8 = -42.
    const float dot = reinterpret_cast<Dot_Value>(Vtable_Of(table)[16])(table, A, B);
    EXPECT_EQ(dot, -42.0f) << label << ", slot 16 (Dot_Product)";
  }
}

}  // namespace sim
