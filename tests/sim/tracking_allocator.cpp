/*
 * Carves one reserved 512 MiB region into 16 KiB slots and commits only the pages a block needs,
 * placing the block so that it ends where the guard page starts. Per-slot bookkeeping lives in
 * vectors indexed by slot, and released slots wait in a ring before reuse. Allocate takes a slot
 * and stamps a serial; Release checks the pointer against its slot and decommits it; the queries
 * scan the same vectors.
 */
#include "tests/sim/tracking_allocator.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/sim/host_faults.h"
#include "tests/sim/host_pattern.h"

namespace sim {

namespace {
constexpr uint32_t Page = 0x1000;
constexpr uint32_t Slot_Bytes = 4 * Page;  // up to 3 pages of data, then one guard page
constexpr uint32_t Region_Bytes = 512u << 20;
constexpr size_t Quarantine = 4096;  // released slots that stay inaccessible before reuse

[[noreturn]] void Fail(const char* what, unsigned long value) {
  std::fprintf(stderr, "tracking allocator: %s (%lu)\n", what, value);
  std::fflush(stderr);
  std::abort();
}
}  // namespace

TrackingAllocator& TrackingAllocator::Instance() {
  static TrackingAllocator* instance = new TrackingAllocator();  // lives as long as the process
  return *instance;
}

TrackingAllocator::TrackingAllocator() {
  Pattern_Byte();  // the pattern's fixed address range is reserved before this large region
  void* region = VirtualAlloc(nullptr, Region_Bytes, MEM_RESERVE, PAGE_NOACCESS);
  if (!region) Fail("cannot reserve the block region", GetLastError());
  region_ = reinterpret_cast<uintptr_t>(region);
  // 512 MiB over 16 KiB slots gives 32768 slots; every vector is sized once here, so the
  // bookkeeping never reallocates.
  slot_count_ = Region_Bytes / Slot_Bytes;
  live_.resize(slot_count_);
  slot_state_.resize(slot_count_);
  free_slots_.resize(slot_count_);
}

uintptr_t TrackingAllocator::Take_Slot() {
  // Fresh slots are handed out until more than Quarantine released ones wait or the region is used
  // up; only then is the oldest released slot taken again, so a released block stays inaccessible
  // for a long while.
  if (free_count_ > Quarantine || slots_used_ == slot_count_) {
    if (free_count_ == 0) Fail("out of block slots", slot_count_);
    const uintptr_t slot = free_slots_[free_first_];
    free_first_ = (free_first_ + 1) % free_slots_.size();
    --free_count_;
    return slot;
  }
  return region_ + Slot_Bytes * slots_used_++;
}

void TrackingAllocator::Free_Slot(uintptr_t slot) {
  // Appends at the ring's tail; a slot enters the ring only from a live state, so the ring never
  // holds more than every slot.
  free_slots_[(free_first_ + free_count_) % free_slots_.size()] = slot;
  ++free_count_;
}

void* TrackingAllocator::Allocate(uint32_t size) {
  // The countdown moves only while not suspended, and once it reaches zero it stays there, so each
  // Fail_Allocation injects one failure.
  if (fail_countdown_ && !suspended_ && --fail_countdown_ == 0) {
    ++injected_failures_;
    return nullptr;
  }
  // Pages are rounded up, with one page for an empty block: 5000 bytes take 2 pages and start at
  // slot + 3192, while 12289 bytes would need 4 and stop the process.
  const uint32_t pages = (size + Page - 1) / Page + (size == 0);
  if (pages >= Slot_Bytes / Page) Fail("block too large", size);
  const uintptr_t slot = Take_Slot();
  void* committed = VirtualAlloc(reinterpret_cast<void*>(slot), pages * Page, MEM_COMMIT, PAGE_READWRITE);
  if (!committed) Fail("cannot commit a block", GetLastError());
  const uintptr_t address = slot + pages * Page - size;  // ends where the guard page starts
  const uint32_t index = (slot - region_) / Slot_Bytes;
  live_[index] = Block{address, size, next_serial_++};
  slot_state_[index] = 1;
  return reinterpret_cast<void*>(address);
}

void TrackingAllocator::Release(void* pointer) {
  if (!pointer) return;  // releasing null is allowed, as for the host's own allocator
  const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
  char text[96];
  if (address < region_ || address >= region_ + Region_Bytes) {
    std::snprintf(text, sizeof text, "unknown %p", pointer);
    Faulty_Release(text);
    return;
  }
  const uint32_t index = (address - region_) / Slot_Bytes;
  // A pointer inside a live block but not at its start fails the address check and counts as
  // unknown; a slot already released counts as double.
  if (slot_state_[index] != 1 || live_[index].address != address) {
    std::snprintf(text, sizeof text, "%s %p", slot_state_[index] == 2 ? "double" : "unknown", pointer);
    Faulty_Release(text);
    return;
  }
  slot_state_[index] = 2;
  const uintptr_t slot = region_ + Slot_Bytes * index;
  // The guard page was never committed, so decommitting the whole slot covers the data pages and
  // leaves the guard as it was.
  if (!VirtualFree(reinterpret_cast<void*>(slot), Slot_Bytes, MEM_DECOMMIT)) Fail("cannot decommit", GetLastError());
  Free_Slot(slot);
}

void TrackingAllocator::Faulty_Release(const std::string& release) {
  faulty_releases_.push_back(release);
  Report_Fault("host allocator: release of a block it does not have out: " + release);
}

std::vector<Block> TrackingAllocator::Live_Since(uint64_t mark) const {
  std::vector<Block> blocks;
  // Slots from slots_used_ on were never handed out, so the scan stops there.
  for (uint32_t i = 0; i < slots_used_; ++i)
    if (slot_state_[i] == 1 && live_[i].serial >= mark) blocks.push_back(live_[i]);
  // Released slots are taken again, so slot order is allocation order only in a fresh process.
  std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.serial < b.serial; });
  return blocks;
}

bool TrackingAllocator::Is_Live(const void* pointer) const {
  const uintptr_t address = reinterpret_cast<uintptr_t>(pointer);
  // The same test as Release: the pointer must be exactly the start of a live block.
  if (address < region_ || address >= region_ + Region_Bytes) return false;
  const uint32_t index = (address - region_) / Slot_Bytes;
  return slot_state_[index] == 1 && live_[index].address == address;
}

}  // namespace sim
