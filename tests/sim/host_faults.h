#pragma once
#include <string>
#include <vector>

// The simulator's log of what a real host would not have taken: calls that no model
// answers, odd arguments, a broken calling convention, a callee that did not keep the
// registers it must keep. Each fault also goes into the event log (event_log.h) where it
// happened, so a sequence of events shows it in place.
//
// Every fixture that drives the host fails a test whose fault log is not empty at its end
// (simulator_test.h). A test that provokes a fault on purpose takes it with Take_Faults().
namespace sim {

void Report_Fault(const std::string& fault);
const std::vector<std::string>& Faults();
// The faults so far, which are forgotten.
std::vector<std::string> Take_Faults();

}  // namespace sim
