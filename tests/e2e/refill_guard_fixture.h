#pragma once
// A match on a simulated server with brakewater.dll loaded and started, and readers of
// the host's log for what the refill guard did: countdowns attached and ended, pages,
// health and armor set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/sim/event_log.h"
#include "tests/sim/host_fixture.h"
#include "tests/sim/match.h"
#include "tests/sim/working_directory.h"

namespace sim {

class GuardTest : public HostTest {
 protected:
  virtual Build Host_Build() const { return Build::First; }

  // HostTest checks at the end that the plug-in gave every block back and the host saw no fault.
  void SetUp() override {
    ASSERT_TRUE(Load_Into(Host_Build()));
    ASSERT_TRUE(Start()) << "the plug-in refused the command table";
    Clear_Events();
  }

  // The settings file sets the combat period, and a level load puts it in force.
  void Load_Level_With_Combat_Time(const std::string& seconds) {
    Write_File("Brakewater.ini", "[General]\nTimeBeforeRefillIsAllowed=" + seconds + "\n");
    Call().SSGM_Level_Loaded_Hook();
  }

  Match& M() { return match_; }
  static ScriptHost& Host() { return ScriptHost::Instance(); }

  static std::string Id(const GameObjectRecord& object) { return std::to_string(object.Id); }
  static std::string At(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
  }

  // Events since the given index of the log that begin with the text.
  static std::vector<std::string> Logged_From(size_t from, const std::string& start) {
    std::vector<std::string> found;
    for (size_t i = from; i < Events().size(); ++i)
      if (Events()[i].rfind(start, 0) == 0) found.push_back(Events()[i]);
    return found;
  }
  static size_t Count(const std::string& start, size_t from = 0) { return Logged_From(from, start).size(); }
  static std::vector<std::string> Pages(size_t from = 0) { return Logged_From(from, "console: ppage "); }
  static bool Logged(const std::string& event, size_t from = 0) {
    return std::find(Events().begin() + from, Events().end(), event) != Events().end();
  }

  // The ticks of the last countdown created on the object up to its destroy request; -1
  // when it has not asked to go.
  static int Ticks_Until_Destroy_Request(const GameObjectRecord& object) {
    const std::string prefix = "DamagedSetter on " + Id(object) + ": ";
    int ticks = -1, counted = -1;
    for (const std::string& event : Events()) {
      if (event == prefix + "created") {
        ticks = 0;
        counted = -1;
      } else if (ticks >= 0 && event.rfind(prefix + "timer 1 at", 0) == 0) {
        ++ticks;
      } else if (ticks >= 0 && event == prefix + "destroy requested") {
        counted = ticks;
        ticks = -1;
      }
    }
    return counted;
  }

  // The seconds a page line tells, or -1 when the line is not a page of the guard.
  static double Paged_Seconds(const std::string& line) {
    int player = 0;
    double seconds = -1;
    if (std::sscanf(line.c_str(), "console: ppage %d You switched to a free character during combat, %lf", &player,
                    &seconds) != 2)
      return -1;
    return seconds;
  }

  Match match_;
};

}  // namespace sim
