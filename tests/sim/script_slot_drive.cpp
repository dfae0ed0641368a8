/*
 * Drives one script through all 26 slots with checked calls and compares what each slot gives back
 * with what every script must show. Call checks each call's stack use and kept registers, while
 * Guarded_Text and the tracking allocator place texts so that overreads fault. The destroy
 * requests made by the plug-in are collected by Record_Destroy_Request in one function-local
 * vector. Drive_Every_Slot clears that vector and then checks it after detach.
 */
#include "tests/sim/script_slot_drive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "tests/sim/call_probe.h"
#include "tests/sim/checked_entry.h"
#include "tests/sim/chunk_recorder.h"
#include "tests/sim/script_slots.h"
#include "tests/sim/tracking_allocator.h"

namespace sim {

namespace {

// Calls one slot with the host's arguments, checking that the callee removes exactly them
// and keeps EBX, ESI and EDI.
uint32_t Call(void* script, int position, std::initializer_list<uint32_t> arguments) {
  // The count is compared with the host's own table, so a call in the drive that does not match
  // the table fails here before anything is called.
  EXPECT_EQ(arguments.size(), SlotArgumentCount[position]) << "the drive passes slot " << position << " a wrong count";
  const auto count = static_cast<uint32_t>(arguments.size());
  const ProbedCall call = Probe_Call(Slot_Function(script, position), script, arguments.begin(), count);
  EXPECT_EQ(Misbehaviour(call, Convention::Thiscall, count), "") << "slot " << position;
  return call.eax;
}

// A text in its own guard-page block, so that reading past its end faults.
char* Guarded_Text(const char* text) {
  // The size includes the terminator, so "ab,cd" takes 6 bytes.
  const uint32_t size = static_cast<uint32_t>(std::strlen(text)) + 1;
  auto* copy = static_cast<char*>(TrackingAllocator::Instance().Allocate(size));
  std::memcpy(copy, text, size);
  return copy;
}

}  // namespace

std::vector<void*>& Recorded_Destroy_Requests() {
  // This vector outlives every test, so each drive clears it before it starts.
  static std::vector<void*> requests;
  return requests;
}

void Record_Destroy_Request(void* script) { Recorded_Destroy_Requests().push_back(script); }

void* Recording_Destroy_Request_Function() {
  // The stub is built once, on the first call, and every later call returns the same entry.
  static const void* entry = Checked_Entry({"recording DestroyRequestCallback", Convention::Cdecl, 1,
                                            reinterpret_cast<const void*>(&Record_Destroy_Request)});
  return const_cast<void*>(entry);
}

void Drive_Every_Slot(void* script, const char* expected_name, GameObjectRecord& object) {
  TrackingAllocator& memory = TrackingAllocator::Instance();
  ChunkRecorder& chunks = ChunkRecorder::Instance();
  Recorded_Destroy_Requests().clear();
  const uint32_t object_word = Word(&object);

  Call(script, slot::On_Constructed, {});
  const auto* name = reinterpret_cast<const char*>(Call(script, slot::Get_Script_Name, {}));
  EXPECT_STREQ(name, expected_name) << "slot 1 answers the factory's name";

  char* text = Guarded_Text("ab,cd");
  Call(script, slot::Set_Parameter_Text, {Word(text)});
  // The text is released before slot 20 reads the parameters back, so the round trip only passes
  // if the script kept its own copy.
  memory.Release(text);
  // Six bytes give room for the five characters of "ab,cd" and the terminator.
  auto* buffer = static_cast<char*>(memory.Allocate(6));
  Call(script, slot::Get_Parameter_Text, {Word(buffer), 5});
  EXPECT_STREQ(buffer, "ab,cd") << "slot 20 joins what slot 19 split";
  memory.Release(buffer);

  Call(script, slot::Attach_To_Object, {object_word});
  EXPECT_EQ(Call(script, slot::Get_Owner, {}), object_word) << "slot 17 answers the object of slot 2";
  auto* owner_address = reinterpret_cast<void**>(Call(script, slot::Get_Owner_Address, {}));
  EXPECT_EQ(*owner_address, &object) << "slot 18 answers where the owner is kept";

  Call(script, slot::On_Created, {object_word});
  // The unnamed positions get placeholder words only to fill their argument counts, so that their
  // stack use can be checked.
  Call(script, 5, {5});
  Call(script, slot::On_Killed, {object_word, 0});
  Call(script, slot::On_Damaged, {object_word, 0, Float_Bits(1.0f)});
  Call(script, 8, {1, 2, 3, 4});
  Call(script, 9, {1, 2});
  Call(script, 10, {1, 2});
  Call(script, 11, {1, 2, 3});
  Call(script, slot::On_Timer_Expired, {object_word, 99});
  for (int position = 13; position <= 16; ++position) Call(script, position, {1, 2});

  // The recorder is emptied first, so Saved() holds only what slot 21 writes.
  chunks.Reset();
  Call(script, slot::Save_State, {Word(chunks.Saver())});
  ASSERT_EQ(chunks.Saved().size(), 1u) << "slot 21 writes one chunk";
  EXPECT_EQ(chunks.Saved()[0].id, 0x63736176u);
  const std::vector<Chunk> saved = chunks.Saved();
  chunks.Play_Back(saved);
  Call(script, slot::Load_State, {Word(chunks.Loader())});
  EXPECT_EQ(chunks.Calls().back(), "load open chunk: none left") << "slot 22 reads until no chunk is left";
  EXPECT_TRUE(chunks.Faults().empty()) << "first fault: " << chunks.Faults().front();

  Call(script, 23, {23});
  Call(script, 24, {24});

  Call(script, slot::Detach_From_Object, {0});
  EXPECT_EQ(Call(script, slot::Get_Owner, {}), 0u) << "slot 3 clears the owner";
  EXPECT_EQ(Recorded_Destroy_Requests(), std::vector<void*>{script}) << "slot 3 asks for the script's destruction";

  // Flag 1 makes the script give back its memory, so this is the last call that touches the
  // script.
  EXPECT_EQ(Call(script, slot::Destroy, {1}), Word(script)) << "slot 0 answers the script's address";
}

}  // namespace sim
