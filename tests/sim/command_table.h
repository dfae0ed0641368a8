#pragma once
#include <cstdint>

#include "tests/sim/checked_entry.h"

// The host command table as the simulated host hands it over: 816 bytes, version 174,
// then 202 function addresses. Every entry starts as a recognisable dummy that reports
// the fault "unexpected call of command <word>" when called; the simulator puts its real
// commands over them with Install_Command (all of them: Install_Script_Commands in
// script_commands.h).
namespace sim {

struct CommandTableRecord {
  static constexpr uint32_t Words = 204;
  uint32_t words[Words];

  CommandTableRecord();
  void Set(uint32_t word, const void* function) { words[word] = reinterpret_cast<uintptr_t>(function); }
  const void* Get(uint32_t word) const { return reinterpret_cast<const void*>(words[word]); }
  // The dummy that the table holds at a word until something replaces it.
  static const void* Dummy(uint32_t word);
};
static_assert(sizeof(CommandTableRecord) == 816, "the host's table is 816 bytes");

// Puts a command into the table at its word, behind its checking stub.
inline void Install_Command(CommandTableRecord& table, uint32_t word, const HostRoutine& routine) {
  table.Set(word, Checked_Entry(routine));
}

}  // namespace sim
