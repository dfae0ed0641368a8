#pragma once
#include <optional>

#include "tests/sim/host_fixture.h"
#include "tests/sim/ini_files.h"
#include "tests/sim/simulated_server.h"

namespace sim {

// brakewater.dll in a simulated server of a chosen build (see SimulatedServer). At the end
// the server finishes (objects go, the plug-in stops if it is still running) and the
// host's settings-file parser must have seen nothing odd.
class ServerTest : public HostTest {
 protected:
  // Loads the plug-in and sets up the server around it; nothing is called on it yet.
  void Set_Up_Server(Build build = Build::First, const char* extension = FakeExtension::Complete) {
    IniFiles::Instance().Reset();
    ASSERT_TRUE(Load_Into(build));
    server_.emplace(plugin_, extension);
  }

  void TearDown() override {
    if (server_) server_->Finish();
    HostTest::TearDown();
    server_.reset();
    EXPECT_TRUE(Ini().Faults().empty()) << "first: " << Ini().Faults().front();
  }

  SimulatedServer& Server() { return *server_; }
  static IniFiles& Ini() { return IniFiles::Instance(); }

  std::optional<SimulatedServer> server_;
};

}  // namespace sim
