// The value forms start from a zero result and go through the table to the out form of
// their operation, so an out form replaced in a derived table serves its value form too.
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/vecmath_test_support.h"
#include "vecmath/vector3_math.h"
#include "vecmath/vector4_math.h"

namespace {

// What the last out form call received.
struct OutFormCall {
  std::string operation;
  Vector4 a, b;  // the 3-vector spy leaves w at 0
  float s;
  // The result buffer as the out form found it, so Expect_Call can see whether the value form
  // passed in a zeroed buffer.
  Vector4 out_on_entry;
};

// The markers differ from anything the real operations give on the test inputs (Add of (1, 2, 3)
// and (4, 5, 6) is (5, 7, 9)), so finding one in the result proves the spy's write came back.
constexpr Vector3 Marker3 = {101, 102, 103};
constexpr Vector4 Marker4 = {101, 102, 103, 104};
constexpr float Dot_Marker = 105;

// Pads a 3-vector with w = 0 so both spies record into the same Vector4 fields; the Vector4
// overload returns its argument unchanged, letting templates call Wide on either type.
Vector4 Wide(const Vector3& v) { return {v.x, v.y, v.z, 0}; }
const Vector4& Wide(const Vector4& v) { return v; }

// Overrides every out form to record its call and answer a marker.
class Vector3Spy : public _Vector3MathFunctions {
 public:
  using _Vector3MathFunctions::Add, _Vector3MathFunctions::Subtract, _Vector3MathFunctions::Multiply,
      _Vector3MathFunctions::Divide, _Vector3MathFunctions::Cross_Product, _Vector3MathFunctions::Normalize,
      _Vector3MathFunctions::Dot_Product;

  // Each override records its call and writes the marker. The using declarations above keep the
  // base class's value-form overloads visible, which declaring Add and the rest here would
  // otherwise hide.
  void Add(const Vector3& a, const Vector3& b, Vector3& out) override { Record("Add", a, b, 0, out); }
  void Subtract(const Vector3& a, const Vector3& b, Vector3& out) override { Record("Subtract", a, b, 0, out); }
  // Scalar forms record an empty b, which Expect_Call ignores because their case sets takes_b
  // false.
  void Multiply(const Vector3& a, const float& s, Vector3& out) override { Record("Multiply s", a, {}, s, out); }
  void Multiply(const Vector3& a, const Vector3& b, Vector3& out) override { Record("Multiply", a, b, 0, out); }
  void Divide(const Vector3& a, const float& s, Vector3& out) override { Record("Divide s", a, {}, s, out); }
  void Divide(const Vector3& a, const Vector3& b, Vector3& out) override { Record("Divide", a, b, 0, out); }
  void Cross_Product(const Vector3& a, const Vector3& b, Vector3& out) override {
    Record("Cross_Product", a, b, 0, out);
  }
  void Normalize(const Vector3& a, Vector3& out) override { Record("Normalize", a, {}, 0, out); }
  void Dot_Product(const Vector3& a, const Vector3& b, float& out) override {
    // The float result has no vector buffer, so its entry value is recorded in x alone for the
    // zero check.
    last = {"Dot_Product", Wide(a), Wide(b), 0, {out, 0, 0, 0}};
    out = Dot_Marker;
  }

  // Returns the spy as its base class so that calls made through it dispatch through the vtable.
  _Vector3MathFunctions& Table() { return *this; }
  OutFormCall last;

 private:
  // Copies the inputs before writing the marker; when out is the same object as a, writing first
  // would record the marker as a.
  void Record(const char* operation, const Vector3& a, const Vector3& b, float s, Vector3& out) {
    last = {operation, Wide(a), Wide(b), s, Wide(out)};
    out = Marker3;
  }
};

// Overrides only the six arithmetic out forms, the ones the 4-vector test reaches.
class Vector4Spy : public _Vector4MathFunctions {
 public:
  using _Vector4MathFunctions::Add, _Vector4MathFunctions::Subtract, _Vector4MathFunctions::Multiply,
      _Vector4MathFunctions::Divide;

  void Add(const Vector4& a, const Vector4& b, Vector4& out) override { Record("Add", a, b, 0, out); }
  void Subtract(const Vector4& a, const Vector4& b, Vector4& out) override { Record("Subtract", a, b, 0, out); }
  void Multiply(const Vector4& a, const float& s, Vector4& out) override { Record("Multiply s", a, {}, s, out); }
  void Multiply(const Vector4& a, const Vector4& b, Vector4& out) override { Record("Multiply", a, b, 0, out); }
  void Divide(const Vector4& a, const float& s, Vector4& out) override { Record("Divide s", a, {}, s, out); }
  void Divide(const Vector4& a, const Vector4& b, Vector4& out) override { Record("Divide", a, b, 0, out); }

  _Vector4MathFunctions& Table() { return *this; }
  OutFormCall last;

 private:
  void Record(const char* operation, const Vector4& a, const Vector4& b, float s, Vector4& out) {
    last = {operation, a, b, s, out};
    out = Marker4;
  }
};

// takes_b and takes_s tell Expect_Call which of b and s the out form must have received; the
// others are not compared.
struct ValueFormCase {
  const char* operation;  // the out form expected to be reached
  bool takes_b, takes_s;
};

void Expect_Call(const OutFormCall& call, const ValueFormCase& expected, const Vector4& a, const Vector4& b, float s,
                 const std::string& where) {
  EXPECT_EQ(call.operation, expected.operation) << where;
  EXPECT_EQ(call.a, a) << where << ": " << expected.operation;
  if (expected.takes_b) {
    EXPECT_EQ(call.b, b) << where << ": " << expected.operation;
  }
  if (expected.takes_s) {
    EXPECT_EQ(call.s, s) << where << ": " << expected.operation;
  }
  // A value form must start its out form on zeros whatever the result buffer held.
  EXPECT_EQ(call.out_on_entry, (Vector4{0, 0, 0, 0})) << where << ": " << expected.operation;
}

// Runs a value form into a separate result buffer and into a buffer that is its own a,
// which the out form must still see as it was: the buffer is written only afterwards.
template <class V, class Spy, class Call>
void Expect_Value_Form(Spy& spy, Call call, const ValueFormCase& expected, const V& a, const V& b, float s,
                       const V& marker, size_t i) {
  auto& table = spy.Table();
  const std::string where = "case " + std::to_string(i);
  V separate = {};
  // Clearing last means a value form that reaches no out form leaves an empty operation and fails
  // the name check.
  spy.last = {};
  EXPECT_EQ(call(table, &separate, a, b, s), &separate) << where << ": the value form returns its result pointer";
  Expect_Call(spy.last, expected, Wide(a), Wide(b), s, where);
  EXPECT_EQ(separate, marker) << where << ": the result buffer holds what the out form wrote";

  // Here the result buffer is a itself. Since the out form must see a unchanged and also a zeroed
  // out, the value form has to use a separate zeroed buffer and copy into the result only
  // afterwards; zeroing in place would hand the out form zeros as a.
  V a_is_result = a;
  spy.last = {};
  EXPECT_EQ(call(table, &a_is_result, a_is_result, b, s), &a_is_result) << where << ", result buffer = a";
  Expect_Call(spy.last, expected, Wide(a), Wide(b), s, where + ", result buffer = a");
  EXPECT_EQ(a_is_result, marker) << where << ", result buffer = a";
}

TEST(VectorMathValueForms, Vector3ValueFormsCallTheirOutFormThroughTheTable) {
  Vector3Spy spy;
  // Dot_Product's value form is called through this base reference, outside the case table.
  _Vector3MathFunctions& table = spy;
  const Vector3 a = {1, 2, 3}, b = {4, 5, 6};
  const float s = 7;
  using Call = Vector3* (*)(_Vector3MathFunctions&, Vector3*, const Vector3&, const Vector3&, float);
  // Each lambda ignores the arguments its value form does not take, so one Call signature fits
  // every case; being captureless, the lambdas convert to plain function pointers.
  const std::pair<ValueFormCase, Call> cases[] = {
      {{"Add", true, false},
       [](auto& t, Vector3* r, const Vector3& a, const Vector3& b, float) { return t.Add(r, a, b); }},
      {{"Subtract", true, false},
       [](auto& t, Vector3* r, const Vector3& a, const Vector3& b, float) { return t.Subtract(r, a, b); }},
      {{"Multiply s", false, true},
       [](auto& t, Vector3* r, const Vector3& a, const Vector3&, float s) { return t.Multiply(r, a, s); }},
      {{"Multiply", true, false},
       [](auto& t, Vector3* r, const Vector3& a, const Vector3& b, float) { return t.Multiply(r, a, b); }},
      {{"Divide s", false, true},
       [](auto& t, Vector3* r, const Vector3& a, const Vector3&, float s) { return t.Divide(r, a, s); }},
      {{"Divide", true, false},
       [](auto& t, Vector3* r, const Vector3& a, const Vector3& b, float) { return t.Divide(r, a, b); }},
      {{"Cross_Product", true, false},
       [](auto& t, Vector3* r, const Vector3& a, const Vector3& b, float) { return t.Cross_Product(r, a, b); }},
      {{"Normalize", false, false},
       [](auto& t, Vector3* r, const Vector3& a, const Vector3&, float) { return t.Normalize(r, a); }},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    Expect_Value_Form<Vector3>(spy, cases[i].second, cases[i].first, a, b, s, Marker3, i);

  spy.last = {};
  // The Dot_Product value form returns a float rather than filling a result pointer, so it cannot
  // go through Expect_Value_Form; s is passed as 0 because takes_s is false.
  const float dot = table.Dot_Product(a, b);
  Expect_Call(spy.last, {"Dot_Product", true, false}, Wide(a), Wide(b), 0, "Dot_Product");
  EXPECT_EQ(dot, Dot_Marker);
}

TEST(VectorMathValueForms, Vector4ValueFormsCallTheirOutFormThroughTheTable) {
  Vector4Spy spy;
  const Vector4 a = {1, 2, 3, 4}, b = {5, 6, 7, 8};
  const float s = 9;
  using Call = Vector4* (*)(_Vector4MathFunctions&, Vector4*, const Vector4&, const Vector4&, float);
  // Only six cases here, because the 4-vector table has no cross product, normalize or dot
  // product.
  const std::pair<ValueFormCase, Call> cases[] = {
      {{"Add", true, false},
       [](auto& t, Vector4* r, const Vector4& a, const Vector4& b, float) { return t.Add(r, a, b); }},
      {{"Subtract", true, false},
       [](auto& t, Vector4* r, const Vector4& a, const Vector4& b, float) { return t.Subtract(r, a, b); }},
      {{"Multiply s", false, true},
       [](auto& t, Vector4* r, const Vector4& a, const Vector4&, float s) { return t.Multiply(r, a, s); }},
      {{"Multiply", true, false},
       [](auto& t, Vector4* r, const Vector4& a, const Vector4& b, float) { return t.Multiply(r, a, b); }},
      {{"Divide s", false, true},
       [](auto& t, Vector4* r, const Vector4& a, const Vector4&, float s) { return t.Divide(r, a, s); }},
      {{"Divide", true, false},
       [](auto& t, Vector4* r, const Vector4& a, const Vector4& b, float) { return t.Divide(r, a, b); }},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    Expect_Value_Form<Vector4>(spy, cases[i].second, cases[i].first, a, b, s, Marker4, i);
}

}  // namespace
