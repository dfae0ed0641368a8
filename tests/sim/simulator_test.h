#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/sim/host_faults.h"
#include "tests/sim/tracking_allocator.h"

// The base of every fixture that drives the simulated host: a test fails when the
// simulator's fault log (host_faults.h) is not empty at its end; the log covers calls that
// no model answers, odd arguments, broken calling conventions and faulty releases to the
// host allocator. A fixture that overrides TearDown calls this one last.
namespace sim {

class SimulatorTest : public ::testing::Test {
 protected:
  void TearDown() override {
    const std::vector<std::string> faults = Take_Faults();
    std::string listed;
    for (const std::string& fault : faults) listed += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults in the simulated host:" << listed;
    TrackingAllocator::Instance().Forget_Faulty_Releases();
    // The tests of a program share a process: a failure injected for an allocation that never
    // came must not fall on the next test's.
    TrackingAllocator::Instance().Fail_Allocation(0);
  }

  // For a test that provokes faults on purpose: they must be exactly these, in order. They
  // are taken from the log.
  static void Expect_Faults(const std::vector<std::string>& expected) { EXPECT_EQ(Take_Faults(), expected); }
};

}  // namespace sim
