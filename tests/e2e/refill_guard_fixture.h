#pragma once
// A match on a simulated server with brakewater.dll loaded and started, and readers of
// the host's log for what the refill guard did: countdowns attached and ended, pages,
// health and armor set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tests/sim/event_log.h"
#include "tests/sim/host_fixture.h"
#include "tests/sim/match.h"
#include "tests/sim/working_directory.h"

namespace sim {

class GuardTest : public HostTest {
 protected:
  // The guard's page, the one place the tests spell it: the console command, with the
  // player's id and the seconds that remain.
  static constexpr const char* Page_Format =
      "ppage %d You switched to a free character during combat, %f seconds remain until you can refill.";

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
  // The guard's pages among them: console lines that begin with the page's command.
  static std::vector<std::string> Pages(size_t from = 0) {
    const std::string_view format = Page_Format;
    return Logged_From(from, "console: " + std::string(format.substr(0, format.find('%'))));
  }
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

  // The logged console line of a page to the player, with the seconds as printed ("5.250000").
  static std::string Page_Line(int32_t player, const std::string& seconds) {
    std::string line = std::string("console: ") + Page_Format;
    line.replace(line.find("%d"), 2, std::to_string(player));
    line.replace(line.find("%f"), 2, seconds);
    return line;
  }

  // Reads a logged console line as a page of the guard: false unless the whole line is one.
  static bool Parse_Page(const std::string& line, int32_t* player, double* seconds) {
    const std::string format = std::string("console: ") + Page_Format;
    const size_t at_player = format.find("%d"), at_seconds = format.find("%f");
    const std::string before = format.substr(0, at_player);
    const std::string between = format.substr(at_player + 2, at_seconds - at_player - 2);
    const std::string after = format.substr(at_seconds + 2);
    if (line.compare(0, before.size(), before) != 0) return false;
    const char* text = line.c_str() + before.size();
    char* end = nullptr;
    *player = int32_t(std::strtol(text, &end, 10));
    if (end == text || std::string_view(end).substr(0, between.size()) != between) return false;
    text = end + between.size();
    *seconds = std::strtod(text, &end);
    return end != text && std::string_view(end) == after;
  }

  // The seconds a page line tells, or -1 when the line is not a page of the guard.
  static double Paged_Seconds(const std::string& line) {
    int32_t player = 0;
    double seconds = 0;
    return Parse_Page(line, &player, &seconds) ? seconds : -1;
  }

  Match match_;
};

}  // namespace sim
