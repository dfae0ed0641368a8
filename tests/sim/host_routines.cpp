/*
 * Host routines: memory goes through the tracking allocator, and each console line is logged and
 * answers 1, while a null line is reported as a fault and answers 0.
 */
#include "tests/sim/host_routines.h"

#include "tests/sim/event_log.h"
#include "tests/sim/host_faults.h"
#include "tests/sim/tracking_allocator.h"

namespace sim {

void* Host_New(uint32_t size) { return TrackingAllocator::Instance().Allocate(size); }

void Host_Delete(void* block) { TrackingAllocator::Instance().Release(block); }

int Run_Console_Command(const char* line) {
  if (!line) {
    Report_Fault("Run_Console_Command: null line");
    return 0;
  }
  Log(std::string("console: ") + line);
  return 1;
}

}  // namespace sim
