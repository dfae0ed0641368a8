#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The simulated host allocator. Every block ends exactly at the end of a committed page
// and is followed by an inaccessible guard page, so an overrun faults at once; a released
// block's pages become inaccessible too, so a use after release faults. It records every
// block and reports leaks, double releases and releases of blocks it never handed out.
namespace sim {

struct Block {
  uintptr_t address;
  uint32_t size;
  uint64_t serial;  // allocation order, from 1
};

class TrackingAllocator {
 public:
  static TrackingAllocator& Instance();

  void* Allocate(uint32_t size);
  void Release(void* block);

  // Serial number of the next allocation: a mark from which later blocks can be asked for.
  uint64_t Mark() const { return next_serial_; }
  // The blocks from the mark on that are still live, in allocation order.
  std::vector<Block> Live_Since(uint64_t mark) const;
  bool Is_Live(const void* block) const;
  uint64_t Allocations_Since(uint64_t mark) const { return next_serial_ - mark; }

  // Fault injection: the n-th allocation from now on answers null (n from 1; 0 switches it
  // off). Only one failure is injected; counting is suspended while a Host_Own_Allocations
  // is alive, so that the simulator's own blocks never fail.
  void Fail_Allocation(uint64_t n) {
    fail_countdown_ = n;
    injected_failures_ = 0;
  }
  uint64_t Injected_Failures() const { return injected_failures_; }

  // While alive, allocations are the simulated host's own and are never failed on purpose.
  class Host_Own_Allocations {
   public:
    Host_Own_Allocations() { ++Instance().suspended_; }
    ~Host_Own_Allocations() { --Instance().suspended_; }
    Host_Own_Allocations(const Host_Own_Allocations&) = delete;
    Host_Own_Allocations& operator=(const Host_Own_Allocations&) = delete;
  };

  // Releases that matched no live block, in the order they happened ("double" or "unknown").
  // Each is also reported to the simulator's fault log (host_faults.h).
  const std::vector<std::string>& Faulty_Releases() const { return faulty_releases_; }
  void Forget_Faulty_Releases() { faulty_releases_.clear(); }

 private:
  TrackingAllocator();
  uintptr_t Take_Slot();
  void Free_Slot(uintptr_t slot);
  void Faulty_Release(const std::string& release);

  uintptr_t region_ = 0;
  uint32_t slot_count_ = 0;
  uint32_t slots_used_ = 0;
  // Released slots, reused oldest first once enough wait: a ring with room for every slot,
  // made once, so that the allocator's own memory does not grow as blocks come and go.
  std::vector<uintptr_t> free_slots_;
  size_t free_first_ = 0;
  size_t free_count_ = 0;
  std::vector<Block> live_;             // by slot index
  std::vector<uint8_t> slot_state_;     // 0 never used, 1 live, 2 released
  uint64_t next_serial_ = 1;
  std::vector<std::string> faulty_releases_;
  uint64_t fail_countdown_ = 0;
  uint64_t injected_failures_ = 0;
  int suspended_ = 0;
};

}  // namespace sim
