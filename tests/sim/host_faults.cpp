/*
 * Keeps the simulator's faults in one function-local vector, appends each report there and to the
 * event log, and hands the list out or takes it away.
 */
#include "tests/sim/host_faults.h"

#include <utility>

#include "tests/sim/event_log.h"

namespace sim {

namespace {
std::vector<std::string>& Storage() {
  static std::vector<std::string> faults;
  return faults;
}
}  // namespace

void Report_Fault(const std::string& fault) {
  Storage().push_back(fault);
  Log(fault);
}

const std::vector<std::string>& Faults() { return Storage(); }

std::vector<std::string> Take_Faults() { return std::exchange(Storage(), {}); }

}  // namespace sim
