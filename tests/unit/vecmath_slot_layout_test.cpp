// Every slot of the three tables called by position, the way the host calls them: through
// the object's vtable, thiscall, object in ECX, arguments removed by the callee, and the
// value forms with the result pointer as the first stack argument.
#include <gtest/gtest.h>

#include <vector>

#include "engine/host_calling.h"
#include "tests/sim/vector_value_slots.h"
#include "tests/unit/vecmath_test_support.h"
#include "vecmath/vector3_math.h"
#include "vecmath/vector4_math.h"
#include "vecmath/vector4_math_sse.h"

namespace {

// Treats the object's first word as its vtable pointer and returns the function pointer stored at
// position index, with no bounds check, so every index used below must be a slot the table really
// has.
void* Slot(void* object, int index) { return (*static_cast<void***>(object))[index]; }

// Casts the raw entry to whatever signature F the caller claims for that slot; a wrong F means
// wrong arguments and, since the callee removes them, an unbalanced stack.
template <class F>
F Slot_As(void* object, int index) {
  return reinterpret_cast<F>(Slot(object, index));
}

// Calls the two-vector out form at the given slot with the object passed explicitly as self, the
// role HOST_THISCALL gives to ECX; out starts zeroed, so a slot that writes nothing reads back as
// zeros.
template <class V>
V Call_Out(void* object, int slot, const V& a, const V& b) {
  using Out = void(HOST_THISCALL*)(void* self, const V& a, const V& b, V& out);
  V out{};
  Slot_As<Out>(object, slot)(object, a, b, out);
  return out;
}

// Same as Call_Out, but the second argument is the scalar s, passed by reference like the vectors.
template <class V>
V Call_Out_Scalar(void* object, int slot, const V& a, const float& s) {
  using Out_Scalar = void(HOST_THISCALL*)(void* self, const V& a, const float& s, V& out);
  V out{};
  Slot_As<Out_Scalar>(object, slot)(object, a, s, out);
  return out;
}

template <class V>
struct SlotResult {
  // Keeps the slot number beside each result so a failed comparison names the position that
  // answered wrongly.
  int slot;
  V got, expected;
};

// The arithmetic out forms, on inputs whose results are exact: a = (2, -3, 4[, 1]),
// b = (4, 6, -8[, -0.5]), s = 2. Expect_Value_Slots_Answer_Host_Order_Calls covers the value
// forms.
template <class V>
std::vector<SlotResult<V>> Arithmetic_Out_Slots(void* o, const V& a, const V& b, const V& sum, const V& difference,
                                                const V& scaled, const V& product, const V& halved, const V& quotient) {
  // With s = 2, slot 6 gives a * 2, e.g. (2, -3, 4) to (4, -6, 8), and slot 10 gives a / 2, (1,
  // -1.5, 2): both are exact in float.
  const float s = 2;
  return {
      {1, Call_Out(o, 1, a, b), sum},
      {3, Call_Out(o, 3, a, b), difference},
      {6, Call_Out_Scalar(o, 6, a, s), scaled},
      {7, Call_Out(o, 7, a, b), product},
      {10, Call_Out_Scalar(o, 10, a, s), halved},
      {11, Call_Out(o, 11, a, b), quotient},
  };
}

TEST(VectorMathSlots, Vector3TableAnswersEachSlotByPosition) {
  _Vector3MathFunctions table;
  const Vector3 a = {2, -3, 4}, b = {4, 6, -8}, axis = {0, -5, 0};
  auto results = Arithmetic_Out_Slots<Vector3>(&table, a, b, {6, 3, -4}, {-2, -9, 12}, {4, -6, 8}, {8, -18, -32},
                                               {1, -1.5f, 2}, {0.5f, -0.5f, -0.5f});
  // Slot 13 crosses a and b: (-3*-8 - 4*6, 4*4 - 2*-8, 2*6 - -3*4) = (0, 32, 24).
  results.push_back({13, Call_Out(&table, 13, a, b), {0, 32, 24}});

  using Normalize_Out = void(HOST_THISCALL*)(void*, const Vector3&, Vector3&);
  Vector3 unit{};
  // Slot 15 takes a single input; axis (0, -5, 0) has length 5, so the unit vector (0, -1, 0) is
  // exact.
  Slot_As<Normalize_Out>(&table, 15)(&table, axis, unit);
  results.push_back({15, unit, {0, -1, 0}});

  using Dot_Out = void(HOST_THISCALL*)(void*, const Vector3&, const Vector3&, float&);
  Vector3 dot{};
  // Slot 17 writes a float, aimed at dot.x so it fits a SlotResult<Vector3>; y and z stay 0. 2*4 -
  // 3*6 - 4*8 = -42.
  Slot_As<Dot_Out>(&table, 17)(&table, a, b, dot.x);
  results.push_back({17, dot, {-42, 0, 0}});

  for (const SlotResult<Vector3>& r : results) EXPECT_EQ(r.got, r.expected) << "slot " << r.slot;
  sim::Expect_Value_Slots_Answer_Host_Order_Calls(&table, 3, "3-vector table");
}

TEST(VectorMathSlots, BothVector4TablesAnswerEachSlotByPosition) {
  _Vector4MathFunctions plain;
  _Vector4MathFunctionsSSE sse;
  // Both objects go through void*, so only slot positions decide what is called, never the static
  // type.
  for (void* table : {static_cast<void*>(&plain), static_cast<void*>(&sse)}) {
    const char* name = table == &plain ? "plain 4-vector table" : "SSE 4-vector table";
    // The w lanes follow from 1 and -0.5: sum 0.5, difference 1.5, scaled 2, product -0.5, halved
    // 0.5, quotient -2.
    const auto results = Arithmetic_Out_Slots<Vector4>(table, {2, -3, 4, 1}, {4, 6, -8, -0.5f}, {6, 3, -4, 0.5f},
                                                       {-2, -9, 12, 1.5f}, {4, -6, 8, 2}, {8, -18, -32, -0.5f},
                                                       {1, -1.5f, 2, 0.5f}, {0.5f, -0.5f, -0.5f, -2});
    for (const SlotResult<Vector4>& r : results) EXPECT_EQ(r.got, r.expected) << name << ", slot " << r.slot;
    sim::Expect_Value_Slots_Answer_Host_Order_Calls(table, 4, name);
  }

  // The SSE table shares the value forms and has its own out forms.
  for (int slot = 0; slot < 12; ++slot) {
    // These six are the out forms checked above; every other slot from 0 to 11 must hold the very
    // same function pointer as the plain table's.
    const bool out_form = slot == 1 || slot == 3 || slot == 6 || slot == 7 || slot == 10 || slot == 11;
    if (out_form)
      EXPECT_NE(Slot(&sse, slot), Slot(&plain, slot)) << "slot " << slot << " should be the SSE table's own";
    else
      EXPECT_EQ(Slot(&sse, slot), Slot(&plain, slot)) << "slot " << slot << " should be inherited";
  }
}

}  // namespace
