/*
 * Lays the host's records out as raw byte arrays and reads and writes the host's 28-byte text
 * object at fixed offsets within them. The characters start at offset 4, inline, or offset 4 holds
 * the address of a heap buffer; the length sits at 20 and the capacity at 24. A capacity below 16
 * marks the text inline. Assign and Release keep that rule by taking buffers from Host_New and
 * giving them back through Host_Delete. The record constructors fill their bytes, then make each
 * embedded text empty; their destructors release them.
 */
#include "tests/sim/framework_records.h"

#include <cstring>

#include "tests/sim/host_routines.h"

namespace sim {

namespace {
constexpr uint32_t TextOffset = 4, LengthOffset = 20, CapacityOffset = 24;

// Reads and writes go through memcpy, so a word at any offset in the byte array is accessed
// without relying on its alignment.
uint32_t Word_At(const uint8_t* at) {
  uint32_t value;
  std::memcpy(&value, at, sizeof value);
  return value;
}
void Set_Word_At(uint8_t* at, uint32_t value) { std::memcpy(at, &value, sizeof value); }
}  // namespace

// Zero bytes give length 0 and a terminating zero at the first inline character; capacity 15 is
// what makes Is_Inline true.
void HostStringAt::Init_Empty() {
  std::memset(at_, 0, Bytes);
  Set_Word_At(at_ + CapacityOffset, 15);
}

uint32_t HostStringAt::Length() const { return Word_At(at_ + LengthOffset); }
uint32_t HostStringAt::Capacity() const { return Word_At(at_ + CapacityOffset); }

const char* HostStringAt::Buffer() const {
  // The buffer's address is kept as one 32-bit word, as the host lays it out.
  return Is_Inline() ? nullptr : reinterpret_cast<const char*>(Word_At(at_ + TextOffset));
}

std::string HostStringAt::Text() const {
  const char* text = Is_Inline() ? reinterpret_cast<const char*>(at_ + TextOffset) : Buffer();
  return std::string(text, Length());
}

void HostStringAt::Assign(const std::string& text) {
  // Release runs first, so an earlier buffer goes back and capacity is 15 again before the new
  // text decides its place.
  Release();
  const auto length = static_cast<uint32_t>(text.size());
  // 15 characters plus the terminator fill the 16 inline bytes from 4 to 19. A 16-character text
  // needs 17 bytes and goes to a buffer, with capacity 16.
  if (length < 16) {
    std::memcpy(at_ + TextOffset, text.c_str(), length + 1);
  } else {
    auto* buffer = static_cast<char*>(Host_New(length + 1));
    std::memcpy(buffer, text.c_str(), length + 1);
    Set_Word_At(at_ + TextOffset, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(buffer)));
    // Capacity equals the length, at least 16 here, so Is_Inline turns false.
    Set_Word_At(at_ + CapacityOffset, length);
  }
  Set_Word_At(at_ + LengthOffset, length);
}

void HostStringAt::Release() {
  if (!Is_Inline()) Host_Delete(const_cast<char*>(Buffer()));
  Init_Empty();
}

PluginInfoRecord::PluginInfoRecord() {
  std::memset(bytes, 0xA5, sizeof bytes);  // host bytes the plug-in must leave alone
  Name().Init_Empty();
  Version().Init_Empty();
  Framework_Version().Init_Empty();
}

PluginInfoRecord::~PluginInfoRecord() {
  Name().Release();
  Version().Release();
  Framework_Version().Release();
}

FrameworkSettingsRecord::FrameworkSettingsRecord() {
  std::memset(bytes, 0, sizeof bytes);
  Game_Log_Name().Init_Empty();
}

FrameworkSettingsRecord::~FrameworkSettingsRecord() { Game_Log_Name().Release(); }

FrameworkDataRecord::FrameworkDataRecord() { std::memset(bytes, 0, sizeof bytes); }

void FrameworkDataRecord::Set_Section_Name(const char* name) {
  // Copies at most 127 characters and cuts longer names. The last byte, zeroed by the constructor,
  // is never written, so the name stays terminated.
  std::strncpy(reinterpret_cast<char*>(bytes + SectionNameOffset), name, sizeof bytes - SectionNameOffset - 1);
}

}  // namespace sim
