// The simulator's own checks, which every other test relies on: a call into the host with
// the wrong convention or object, a callee that breaks a kept register, a virtual function
// no model answers, and host bytes that answer with the pattern.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/sim/call_probe.h"
#include "tests/sim/checked_entry.h"
#include "tests/sim/game_object.h"
#include "tests/sim/host_pattern.h"
#include "tests/sim/host_world.h"
#include "tests/sim/simulator_test.h"

namespace {

// A cdecl routine with two 4-byte stack arguments: the caller removes all 8 bytes, and the stdcall
// call below assumes instead that the callee removes them.
int32_t __attribute__((cdecl)) Add(int32_t a, int32_t b) { return a + b; }
float __attribute__((cdecl)) Half(float value) { return value / 2; }

int32_t Marker = 5;
// The object check handed to the Read entry: only the address of Marker counts as the right
// object, so any other value in ECX is reported.
bool Is_Marker(const void* object) { return object == &Marker; }
// Thiscall takes self in ECX and the offset on the stack, and the callee removes its 4 bytes;
// Read(&Marker, 1) gives 5 + 1 = 6.
int32_t __attribute__((thiscall)) Read(int32_t* self, int32_t offset) { return *self + offset; }

// The entries as the caller's code address (clang refuses to cast a const void* to a function).
void* Add_Entry() {
  // The third field counts stack arguments only, which is why Read below gives 1 although it takes
  // two parameters.
  return const_cast<void*>(sim::Checked_Entry({"Add", sim::Convention::Cdecl, 2, reinterpret_cast<const void*>(&Add)}));
}
void* Read_Entry() {
  return const_cast<void*>(sim::Checked_Entry(
      {"Read", sim::Convention::Thiscall, 1, reinterpret_cast<const void*>(&Read), sim::Returns::Word, &Is_Marker}));
}

using HostCheckTest = sim::SimulatorTest;

TEST_F(HostCheckTest, CallsInTheHostsConventionsPassAndAnswer) {
  EXPECT_EQ(reinterpret_cast<int32_t(__attribute__((cdecl))*)(int32_t, int32_t)>(Add_Entry())(2, 3), 5);
  EXPECT_EQ(reinterpret_cast<int32_t(__attribute__((thiscall))*)(int32_t*, int32_t)>(Read_Entry())(&Marker, 1), 6);
  const auto half = reinterpret_cast<float(__attribute__((cdecl))*)(float)>(const_cast<void*>(sim::Checked_Entry(
      {"Half", sim::Convention::Cdecl, 1, reinterpret_cast<const void*>(&Half), sim::Returns::Float})));
  EXPECT_EQ(half(5.0f), 2.5f);
}

// Each wrong call is survived (the stub returns as the caller assumed) and reported.
TEST_F(HostCheckTest, WrongConventionOrObjectIsAFaultNamingTheRoutine) {
  // The stub still answers 5 and returns as the stdcall caller assumed, so the test survives the
  // wrong call.
  EXPECT_EQ(reinterpret_cast<int32_t(__attribute__((stdcall))*)(int32_t, int32_t)>(Add_Entry())(2, 3), 5);
  std::vector<std::string> faults = sim::Take_Faults();
  ASSERT_EQ(faults.size(), 1u) << "a cdecl routine called as stdcall";
  // rfind with position 0 tests only that the message begins with this text.
  EXPECT_EQ(faults[0].rfind("Add: the caller takes it to remove 8 bytes", 0), 0u) << faults[0];

  reinterpret_cast<int32_t(__attribute__((cdecl))*)(int32_t*, int32_t)>(Read_Entry())(&Marker, 1);
  faults = sim::Take_Faults();
  // At least one fault, because the call breaks more than one rule; only the first is checked.
  ASSERT_GE(faults.size(), 1u) << "a thiscall routine called as cdecl";
  EXPECT_EQ(faults[0].rfind("Read: the caller takes it to remove 0 bytes", 0), 0u) << faults[0];

  const uint32_t offset = 1;
  // The object goes on the stack instead of in ECX, so the object check fails and the stub answers
  // 0 in EAX.
  EXPECT_EQ(sim::Probe_Call(Read_Entry(), &offset, &offset, 1).eax, 0u) << "the object on the stack, not in ECX";
  faults = sim::Take_Faults();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].rfind("Read: ECX holds", 0), 0u) << faults[0];
}

}  // namespace

// A callee that uses EBX without restoring it.
extern "C" void bw_clobber_ebx();
asm(R"(
  .text
  .globl _bw_clobber_ebx
_bw_clobber_ebx:
  movl $0, %ebx
  ret
)");

namespace {

TEST_F(HostCheckTest, CalleeThatBreaksAKeptRegisterOrTheStackIsAFault) {
  // bw_clobber_ebx sets EBX to 0 and returns without restoring it, which Call_Checked sees by
  // comparing the kept registers before and after.
  sim::Call_Checked("clobbering", sim::Convention::Cdecl, reinterpret_cast<const void*>(&bw_clobber_ebx), nullptr, {});
  // Read removes its one stack argument itself, 4 bytes, where a cdecl callee should remove none.
  sim::Call_Checked("thiscall taken for cdecl", sim::Convention::Cdecl, reinterpret_cast<const void*>(&Read), &Marker,
                    {1});
  const std::vector<std::string> faults = sim::Take_Faults();
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[0], "clobbering: did not keep EBX");
  EXPECT_EQ(faults[1],
            "thiscall taken for cdecl: as a cdecl callee with 1 stack arguments it should remove 0 bytes of them, "
            "but removed 4");
}

TEST_F(HostCheckTest, GameObjectsAnswerOnlyTheirModelsAndCarryThePatternElsewhere) {
  sim::HostWorld& world = sim::HostWorld::Instance();
  sim::GameObjectRecord& soldier = world.New_Player_Soldier(5, 1);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&soldier);
  uint32_t at_player_data;
  // memcpy reads the word without assuming alignment; it holds the pattern word and not the
  // address of the soldier.
  std::memcpy(&at_player_data, bytes + sim::SoldierRecord::PlayerDataOffset, 4);
  EXPECT_EQ(at_player_data, sim::Pattern_Word()) << "the object is not its soldier";
  // The pattern word, taken as an address, leads to more pattern, so a chain of pointer reads
  // never leaves it.
  EXPECT_EQ(*reinterpret_cast<const uint32_t*>(at_player_data + 1884), sim::Pattern_Word())
      << "a pointer read from the pattern leads to the pattern";
  EXPECT_NE(static_cast<void*>(soldier.Soldier.get()), static_cast<void*>(&soldier));

  using Virtual = uint32_t(__attribute__((thiscall))*)(void*);
  // Slot 17 has a model and answers with the soldier's address as a word.
  EXPECT_EQ(reinterpret_cast<Virtual>(soldier.VirtualTable[17])(&soldier), sim::Word(soldier.Soldier.get()));
  // Slot 9 has no model: it answers 0 and records the single fault checked below.
  EXPECT_EQ(reinterpret_cast<Virtual>(soldier.VirtualTable[9])(&soldier), 0u);
  const std::vector<std::string> faults = sim::Take_Faults();
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].rfind("unexpected call of game object virtual 9", 0), 0u) << faults[0];
  // Clearing the world keeps this soldier out of later tests.
  world.Clear();
}

}  // namespace
