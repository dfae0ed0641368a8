#include "tests/sim/host_pattern.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sim {

namespace {

// Bytes whose four-fold word is a user-space address and which decode as in/out string
// instructions (privileged): 0x6C insb, 0x6D insd, 0x6E outsb, 0x6F outsd.
constexpr uint8_t Candidates[] = {0x6C, 0x6E, 0x6D, 0x6F};
constexpr uint32_t Region_Before = 0x10000, Region_After = 0x20000;

uint8_t Reserve_Pattern_Region() {
  for (uint8_t byte : Candidates) {
    const uint32_t word = byte * 0x01010101u;
    const uint32_t base = (word & ~0xFFFFu) - Region_Before;
    const uint32_t size = Region_Before + Region_After;
    void* region = VirtualAlloc(reinterpret_cast<void*>(base), size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!region) continue;
    std::memset(region, byte, size);
    DWORD old;
    VirtualProtect(region, size, PAGE_READONLY, &old);
    return byte;
  }
  std::fprintf(stderr, "host pattern: no candidate address range is free (%lu)\n", GetLastError());
  std::abort();
}

}  // namespace

uint8_t Pattern_Byte() {
  static const uint8_t byte = Reserve_Pattern_Region();
  return byte;
}

uint32_t Pattern_Word() { return Pattern_Byte() * 0x01010101u; }

void Fill_Pattern(void* at, size_t size) { std::memset(at, Pattern_Byte(), size); }

}  // namespace sim
