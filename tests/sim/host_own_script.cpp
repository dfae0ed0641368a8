/*
 * Builds scripts that the host makes itself. Each one is a heap record whose first word points at
 * one shared slot table. That table is filled on first use: a slot with its own routine here gets
 * that routine, and every other slot gets a do-nothing routine that takes as many words as that
 * slot's argument count. Every table entry is wrapped in a checking stub whose address check is
 * membership in the set of existing scripts. Create_Host_Own_Script adds each new script to that
 * set, and Destroy takes it out before the record goes away.
 */
#include "tests/sim/host_own_script.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "tests/sim/checked_entry.h"
#include "tests/sim/script_slots.h"

namespace sim {

namespace {

#define THISCALL __attribute__((thiscall))

// The table pointer must be the first word, because callers reach every slot through it; Owner and
// the parameter text are the only state the slots keep.
struct HostOwnScript {
  const void* const* Table;  // first word: the slot table, as for every script
  void* Owner = nullptr;
  std::string Name;
  std::string Parameters;
};

// A function-local static, so the set is built on first use; it holds every script created and not
// yet destroyed.
std::set<const void*>& Existing() {
  static std::set<const void*> scripts;
  return scripts;
}
bool Is_Host_Own_Script(const void* address) { return Existing().count(address) != 0; }

// Bit 0 of flags decides whether the memory is freed or only the destructor runs; either way the
// script leaves the set first, so the stub's check no longer accepts it.
void* THISCALL Destroy(HostOwnScript* self, uint32_t flags) {
  Existing().erase(self);
  if (flags & 1)
    delete self;
  else
    self->~HostOwnScript();
  return self;
}
const char* THISCALL Get_Script_Name(HostOwnScript* self) { return self->Name.c_str(); }
void THISCALL Attach_To_Object(HostOwnScript* self, void* object) { self->Owner = object; }
void* THISCALL Get_Owner(HostOwnScript* self) { return self->Owner; }
void** THISCALL Get_Owner_Address(HostOwnScript* self) { return &self->Owner; }
// A null or empty text keeps the previous parameters.
void THISCALL Set_Parameter_Text(HostOwnScript* self, const char* text) {
  if (text && *text) self->Parameters = text;
}
// Copies at most size bytes, then writes the terminator at buffer[length]: with parameters "a,b,c"
// and size 3, "a,b" is copied and buffer[3] becomes 0.
void THISCALL Get_Parameter_Text(HostOwnScript* self, char* buffer, uint32_t size) {
  const size_t length = std::min<size_t>(self->Parameters.size(), size);
  std::memcpy(buffer, self->Parameters.data(), length);
  buffer[length] = '\0';
}

// Indexed by their argument count, so ignore[n] under thiscall removes exactly n stack words, as a
// slot taking n arguments must.
void THISCALL Ignore0(HostOwnScript*) {}
void THISCALL Ignore1(HostOwnScript*, uint32_t) {}
void THISCALL Ignore2(HostOwnScript*, uint32_t, uint32_t) {}
void THISCALL Ignore3(HostOwnScript*, uint32_t, uint32_t, uint32_t) {}
void THISCALL Ignore4(HostOwnScript*, uint32_t, uint32_t, uint32_t, uint32_t) {}

#undef THISCALL

template <class F>
const void* Code(F function) {
  return reinterpret_cast<const void*>(function);
}

// A slot behind its checking stub, named by its position.
const void* Checked(const void* function, int position) {
  const std::string name = "host script slot " + std::to_string(position);
  return Checked_Entry(
      {name.c_str(), Convention::Thiscall, SlotArgumentCount[position], function, Returns::Word, &Is_Host_Own_Script});
}

const void* const* Table() {
  static const void* table[slot::Count];
  static bool filled = false;
  if (!filled) {
    const void* ignore[] = {Code(&Ignore0), Code(&Ignore1), Code(&Ignore2), Code(&Ignore3), Code(&Ignore4)};
    const void* own[slot::Count] = {};
    own[slot::Destroy] = Code(&Destroy);
    own[slot::Get_Script_Name] = Code(&Get_Script_Name);
    own[slot::Attach_To_Object] = Code(&Attach_To_Object);
    own[slot::Get_Owner] = Code(&Get_Owner);
    own[slot::Get_Owner_Address] = Code(&Get_Owner_Address);
    own[slot::Set_Parameter_Text] = Code(&Set_Parameter_Text);
    own[slot::Get_Parameter_Text] = Code(&Get_Parameter_Text);
    for (int position = 0; position < slot::Count; ++position)
      table[position] = Checked(own[position] ? own[position] : ignore[SlotArgumentCount[position]], position);
    filled = true;
  }
  return table;
}

}  // namespace

// Starts with no owner and empty parameters, and joins the set before the caller can hand it out.
void* Create_Host_Own_Script(const char* name) {
  auto* script = new HostOwnScript{Table(), nullptr, name, {}};
  Existing().insert(script);
  return script;
}

}  // namespace sim
