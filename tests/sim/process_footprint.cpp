/*
 * Measures what the process holds at one moment and reports what grew between two such
 * measurements. Measure_Process_Footprint walks the heaps first, gathering the base of each heap
 * region so that the walk of committed memory can leave those regions out, and then probes the
 * handle values and counts the free thread-local storage slots. Footprint_Growth compares each
 * part on its own and reports only increases: handle values not held before, heaps with more
 * blocks or bytes in use, more committed bytes with the new or resized regions, and fewer free
 * slots. Each part that grew adds one line to the report.
 */
#include "tests/sim/process_footprint.h"

#include <windows.h>
#include <winternl.h>

#include <malloc.h>

#include <cstdio>
#include <set>
#include <vector>

namespace sim {

namespace {

// Past the highest handle, this many values in a row name none: a process's handle values
// are small and dense, as each new handle takes the lowest free slot.
constexpr uintptr_t Handle_Gap = 1024;
// Committed regions named in a growth, at most.
constexpr int Regions_Listed = 8;

using QueryObject = NTSTATUS(NTAPI*)(HANDLE, OBJECT_INFORMATION_CLASS, PVOID, ULONG, PULONG);

std::string Handle_Type(HANDLE handle) {
  // NtQueryObject is looked up in ntdll.dll once; when it is missing every type reads "?".
  static const auto query =
      reinterpret_cast<QueryObject>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryObject"));
  alignas(8) uint8_t buffer[512] = {};
  // A failed query gives "?" as the type.
  if (!query || query(handle, ObjectTypeInformation, buffer, sizeof buffer, nullptr) != 0) return "?";
  const auto* type = reinterpret_cast<const PUBLIC_OBJECT_TYPE_INFORMATION*>(buffer);
  std::string name;
  // Length counts bytes, hence the division by sizeof(WCHAR); each UTF-16 unit is narrowed to one
  // char, which keeps ASCII type names such as "Event" intact.
  for (USHORT i = 0; i < type->TypeName.Length / sizeof(WCHAR); ++i) name += char(type->TypeName.Buffer[i]);
  return name;
}

std::map<uintptr_t, std::string> Open_Handles() {
  std::map<uintptr_t, std::string> handles;
  uintptr_t last = 0;
  // Probing stops once the value is Handle_Gap steps of 4 past the last handle found; with no
  // handle at all it tries 4 through 4096, 1024 values.
  for (uintptr_t value = 4; value - last <= 4 * Handle_Gap; value += 4) {
    DWORD flags = 0;
    HANDLE handle = reinterpret_cast<HANDLE>(value);
    // GetHandleInformation fails on a value that names no handle, so such values are skipped.
    if (!GetHandleInformation(handle, &flags)) continue;
    handles[value] = Handle_Type(handle);
    last = value;
  }
  return handles;
}

// Adds the bases of the heap's regions to regions.
HeapUse Heap_Use(HANDLE heap, std::set<uintptr_t>& regions) {
  HeapUse use;
  // A heap that cannot be locked counts as empty, and its regions are not recorded.
  if (!HeapLock(heap)) return use;
  PROCESS_HEAP_ENTRY entry = {};
  while (HeapWalk(heap, &entry)) {
    // These bases are later matched against AllocationBase in Committed_Regions to leave the
    // heaps' memory out.
    if (entry.wFlags & PROCESS_HEAP_REGION) regions.insert(reinterpret_cast<uintptr_t>(entry.lpData));
    // Only busy entries count; free blocks and region or range entries do not.
    if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) {
      ++use.blocks;
      use.bytes += entry.cbData;
    }
  }
  HeapUnlock(heap);
  return use;
}

std::map<uintptr_t, HeapUse> Heaps(std::set<uintptr_t>& regions) {
  std::vector<HANDLE> heaps(16);
  // With more than 16 heaps GetProcessHeaps only answers the count, so the list is grown and
  // fetched again.
  DWORD count = GetProcessHeaps(DWORD(heaps.size()), heaps.data());
  if (count > heaps.size()) {
    heaps.resize(count);
    count = GetProcessHeaps(count, heaps.data());
  }
  heaps.resize(count);
  const HANDLE process_heap = GetProcessHeap();
  // _get_heap_handle gives the C runtime's own heap, so its blocks can be named apart from the
  // process heap.
  const HANDLE runtime_heap = reinterpret_cast<HANDLE>(_get_heap_handle());
  std::map<uintptr_t, HeapUse> uses;
  for (size_t i = 0; i < heaps.size(); ++i) {
    HeapUse use = Heap_Use(heaps[i], regions);
    use.name = heaps[i] == process_heap   ? "process heap"
               : heaps[i] == runtime_heap ? "C runtime heap"
                                          : "heap " + std::to_string(i);
    uses[reinterpret_cast<uintptr_t>(heaps[i])] = use;
  }
  return uses;
}

// Committed memory but the heaps' own regions: a heap keeps committed what its busiest
// moment needed, and what is in use in it counts as blocks.
std::map<uintptr_t, size_t> Committed_Regions(const std::set<uintptr_t>& heap_regions) {
  std::map<uintptr_t, size_t> regions;
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  // The walk covers the whole application address range, one region after another.
  auto at = reinterpret_cast<uintptr_t>(system.lpMinimumApplicationAddress);
  const auto end = reinterpret_cast<uintptr_t>(system.lpMaximumApplicationAddress);
  MEMORY_BASIC_INFORMATION region;
  while (at < end && VirtualQuery(reinterpret_cast<void*>(at), &region, sizeof region) == sizeof region) {
    // A region is left out when its allocation began at a heap region; every other committed
    // region counts.
    if (region.State == MEM_COMMIT && !heap_regions.count(reinterpret_cast<uintptr_t>(region.AllocationBase)))
      regions[reinterpret_cast<uintptr_t>(region.BaseAddress)] = region.RegionSize;
    const uintptr_t next = reinterpret_cast<uintptr_t>(region.BaseAddress) + region.RegionSize;
    // A region that does not move the address forward ends the walk rather than looping on it.
    if (next <= at) break;
    at = next;
  }
  return regions;
}

size_t Free_Tls_Slots() {
  std::vector<DWORD> taken;
  taken.reserve(TLS_MINIMUM_AVAILABLE + 1024);
  // Slots are taken until the system has none left; their count is the number that were free.
  for (DWORD slot = TlsAlloc(); slot != TLS_OUT_OF_INDEXES; slot = TlsAlloc()) taken.push_back(slot);
  // Each taken slot is given back, so measuring leaves no slot in use.
  for (DWORD slot : taken) TlsFree(slot);
  return taken.size();
}

std::string Hex(uintptr_t value) {
  char text[16];
  // Only the low 32 bits show, through unsigned long.
  std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(value));
  return text;
}

// Signed(5) gives "+5", Signed(-3) "-3" and Signed(0) "+0".
std::string Signed(long long value) { return (value >= 0 ? "+" : "") + std::to_string(value); }

}  // namespace

size_t ProcessFootprint::Committed_Bytes() const {
  size_t bytes = 0;
  for (const auto& [base, size] : committed) bytes += size;
  return bytes;
}

ProcessFootprint Measure_Process_Footprint() {
  ProcessFootprint footprint;
  // Heaps and regions first: listing the handles allocates nothing that stays.
  std::set<uintptr_t> heap_regions;
  footprint.heaps = Heaps(heap_regions);
  footprint.committed = Committed_Regions(heap_regions);
  footprint.handles = Open_Handles();
  footprint.free_tls_slots = Free_Tls_Slots();
  return footprint;
}

std::string Footprint_Growth(const ProcessFootprint& before, const ProcessFootprint& after) {
  std::string growth;
  // Reported only when the count rose; the listed values are those not held before, even if some
  // old ones were closed meanwhile.
  if (after.handles.size() > before.handles.size()) {
    growth += "handles: " + Signed(static_cast<long long>(after.handles.size() - before.handles.size())) + ", new:";
    for (const auto& [value, type] : after.handles)
      if (!before.handles.count(value)) growth += " " + Hex(value) + " (" + type + ")";
    growth += "\n";
  }
  for (const auto& [heap, use] : after.heaps) {
    const auto earlier = before.heaps.find(heap);
    // A heap that was not there before is compared with an empty use.
    const HeapUse was = earlier == before.heaps.end() ? HeapUse{} : earlier->second;
    // Either rise gives a line, so the other figure may be printed as a fall.
    if (use.blocks > was.blocks || use.bytes > was.bytes)
      growth += use.name + ": " + Signed(static_cast<long long>(use.blocks) - static_cast<long long>(was.blocks)) +
                " blocks, " + Signed(static_cast<long long>(use.bytes) - static_cast<long long>(was.bytes)) +
                " bytes in use\n";
  }
  if (after.Committed_Bytes() > before.Committed_Bytes()) {
    growth += "committed memory: " +
              Signed(static_cast<long long>(after.Committed_Bytes()) - static_cast<long long>(before.Committed_Bytes())) +
              " bytes; new or changed regions:";
    int listed = 0;
    for (const auto& [base, size] : after.committed) {
      const auto earlier = before.committed.find(base);
      // Regions with the same base and size as before are not listed; a resized one is.
      if (earlier != before.committed.end() && earlier->second == size) continue;
      // At most Regions_Listed regions are named; one more adds "..." and ends the list.
      if (++listed > Regions_Listed) {
        growth += " ...";
        break;
      }
      growth += " " + std::to_string(size) + " at " + Hex(base);
    }
    growth += "\n";
  }
  // Only a fall in free slots is reported, as the slots now held.
  if (after.free_tls_slots < before.free_tls_slots)
    growth += "thread-local storage: " + std::to_string(before.free_tls_slots - after.free_tls_slots) +
              " slots fewer free\n";
  return growth;
}

}  // namespace sim
