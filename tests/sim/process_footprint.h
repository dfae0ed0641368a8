#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

// What the test process holds at one moment, measured from outside any module: its open
// handles, the blocks in use on each of its heaps, its committed memory and its free
// thread-local storage slots. Comparing two measurements shows what a piece of code left
// behind in the process.
//
// Handles are found by probing handle values (GetProcessHandleCount answers 0 under Wine):
// every multiple of 4 from 4 on, until a long run of values names no handle. Heaps are the
// process's heaps (GetProcessHeaps), walked block by block. Committed memory is a
// VirtualQuery walk over the whole address space, without the heaps' own regions, whose
// commitment follows each heap's busiest moment (what is in use there counts as blocks).
// The free thread-local storage slots are counted by taking every one the system gives
// (TlsAlloc) and giving them back.
namespace sim {

struct HeapUse {
  std::string name;  // "process heap", "C runtime heap" or "heap <n>"
  size_t blocks = 0;
  size_t bytes = 0;
  bool operator==(const HeapUse&) const = default;
};

struct ProcessFootprint {
  std::map<uintptr_t, std::string> handles;  // value -> object type ("Event", "Thread", ...)
  std::map<uintptr_t, HeapUse> heaps;        // by heap handle
  std::map<uintptr_t, size_t> committed;     // committed regions outside heaps: base -> bytes
  size_t free_tls_slots = 0;
  size_t Committed_Bytes() const;
};

ProcessFootprint Measure_Process_Footprint();

// What grew from before to after, one line each ("handle 0x1a4 (Event)", "C runtime heap:
// +5 blocks, +19296 bytes in use", "committed memory: +4096 bytes ...", "thread-local
// storage: 1 slot fewer free"); empty when nothing did.
std::string Footprint_Growth(const ProcessFootprint& before, const ProcessFootprint& after);

}  // namespace sim
