// Write_Game_Log with the framework's switches and prefix, on a held clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamelog/date_text.h"
#include "gamelog/game_log.h"
#include "tests/sim/console_capture.h"
#include "tests/unit/lifecycle_test_support.h"

namespace {

using lifecycle_test::AllocationFailure;
using lifecycle_test::Clock_Reading;
using lifecycle_test::LifecycleTest;
using lifecycle_test::Todays_Log;
using sim::ConsoleCapture;
using sim::Files_In;
using sim::Read_File;

// Each test runs on the fixture's held clock, which reads 14:03:27 unless a test sets
// Clock_Reading.
class GameLogTest : public LifecycleTest {
 protected:
  // Writes one line and answers what the console showed.
  std::string Write(const char* message, const char* header) {
    // The capture starts before the write so that any echo to the console lands in it; Finish
    // returns what was caught.
    ConsoleCapture console;
    Write_Game_Log(message, header);
    return console.Finish();
  }
};

struct SwitchCase {
  uint8_t enabled, echo;
  const char* header;
  bool written, echoed;
};

// From the cases: a line is written when the log is enabled or the header is exactly "_GAMELOG";
// it is echoed only when both switches are on and the header is not exactly "_GAMELOG". The match
// is case-sensitive and whole, so "_gamelog", "_GAMELO" and "_GAMELOGX" behave like any other
// header.
TEST_F(GameLogTest, SwitchesAndHeadersDecideWhatIsWrittenAndEchoed) {
  const SwitchCase cases[] = {
      {1, 0, "_GENERAL", true, false},  {1, 1, "_GENERAL", true, true},   {0, 1, "_GENERAL", false, false},
      {0, 0, "_GAMELOG", true, false},  {1, 1, "_GAMELOG", true, false},  {0, 1, "_gamelog", false, false},
      {1, 1, "_gamelog", true, true},   {0, 1, "_GAMELOGX", false, false}, {1, 1, "_GAMELOGX", true, true},
      {1, 1, "_GAMELO", true, true},    {1, 1, "OTHER", true, true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const SwitchCase& c = cases[i];
    // Each case starts without the file, so the read sees only this case's line and File_Exists
    // shows that a lost line leaves no empty file.
    sim::Delete_File(Todays_Log);
    settings_.Game_Log_Enabled() = c.enabled;
    settings_.Echo_Game_Log() = c.echo;
    const std::string console = Write("a message", c.header);
    // A written line is "[hh:mm:ss] header message" ended by CR LF, e.g. "[14:03:27] _GENERAL a
    // message\r\n".
    EXPECT_EQ(Read_File(Todays_Log), c.written ? "[14:03:27] " + std::string(c.header) + " a message\r\n" : "")
        << "case " << i;
    EXPECT_EQ(sim::File_Exists(Todays_Log), c.written) << "case " << i;
    EXPECT_EQ(console, c.echoed ? "a message\n" : "") << "case " << i;
  }
}

struct StampCase {
  LocalTime time;
  const char* file;
  const char* stamp;
};

// The file is gamelog_M-D-YYYY.txt: month and day unpadded, year padded to four digits, so year
// 999 gives "0999".
TEST_F(GameLogTest, FileNamedByTheDateAndLinesStampedWithTheTime) {
  const StampCase cases[] = {
      {{2025, 1, 5, 9, 5, 3}, "gamelog_1-5-2025.txt", "[09:05:03]"},
      {{2024, 12, 31, 23, 59, 59}, "gamelog_12-31-2024.txt", "[23:59:59]"},
      {{999, 10, 10, 0, 0, 0}, "gamelog_10-10-0999.txt", "[00:00:00]"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    Clock_Reading = cases[i].time;
    Write("first", "_GENERAL");
    Write("second", "_GENERAL");
    EXPECT_EQ(Read_File(cases[i].file),
              std::string(cases[i].stamp) + " _GENERAL first\r\n" + cases[i].stamp + " _GENERAL second\r\n")
        << "case " << i << ": both lines appended, in order";
  }
  // Each case's date names its own file and nothing else is created, so three cases leave exactly
  // three files.
  EXPECT_EQ(Files_In(".").size(), std::size(cases));
}

// The file is chosen from the clock at each write, so the leap day's last second and the next
// midnight land in different files.
TEST_F(GameLogTest, WritesOnEitherSideOfMidnightGoToTwoFiles) {
  Clock_Reading = {2024, 2, 29, 23, 59, 59};
  Write("before", "_GENERAL");
  Clock_Reading = {2024, 3, 1, 0, 0, 0};
  Write("after", "_GENERAL");
  EXPECT_EQ(Files_In("."), (std::vector<std::string>{"gamelog_2-29-2024.txt", "gamelog_3-1-2024.txt"}));
  EXPECT_EQ(Read_File("gamelog_2-29-2024.txt"), "[23:59:59] _GENERAL before\r\n");
  EXPECT_EQ(Read_File("gamelog_3-1-2024.txt"), "[00:00:00] _GENERAL after\r\n");
}

struct PrefixCase {
  std::string prefix;
  std::vector<std::string> files;
};

// The prefix is read at every call, in both forms of the host's text object; a name too
// long for the file system loses the line, and the echo still comes.
TEST_F(GameLogTest, PrefixNamesTheFileInEitherTextFormAndAnUnusableOneLosesTheLine) {
  // The 300-character prefix makes a name the file system refuses.
  const std::string long_prefix(20, 'p');
  const PrefixCase cases[] = {
      {"", {"_3-7-2024.txt"}},
      {"server_game_log_", {"server_game_log__3-7-2024.txt"}},
      {long_prefix, {long_prefix + "_3-7-2024.txt"}},
      {std::string(300, 'q'), {}},
  };
  // The echo is switched on so that each case shows it still comes when the file is lost.
  settings_.Echo_Game_Log() = 1;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // A fresh working directory per case lets Files_In(".") list only this case's file.
    sim::TemporaryWorkingDirectory fresh;
    settings_.Game_Log_Name().Assign(cases[i].prefix);
    const std::string console = Write("message", "_GENERAL");
    EXPECT_EQ(Files_In("."), cases[i].files) << "case " << i;
    if (!cases[i].files.empty()) {
      EXPECT_EQ(Read_File(cases[i].files[0]), "[14:03:27] _GENERAL message\r\n") << "case " << i;
    }
    EXPECT_EQ(console, "message\n") << "case " << i;
  }
  settings_.Game_Log_Name().Release();  // the host's buffer, gone before the leak check
}

TEST_F(GameLogTest, WithoutTheFrameworksRecordOrMemoryNothingBreaks) {
  settings_.Echo_Game_Log() = 1;
  Framework_Settings = nullptr;
  // The echo switch was set before the record went away, so the empty console shows that nothing
  // is read without the record.
  EXPECT_EQ(Write("early", "_GAMELOG"), "");
  // The record is restored before the allocation cases, which need it present.
  Framework_Settings = reinterpret_cast<FrameworkSettings*>(settings_.bytes);

  // Without the file name text the line is lost, without the line text the file stays
  // empty; the echo comes either way.
  for (uint64_t failing = 1; failing <= 2; ++failing) {
    sim::Delete_File(Todays_Log);
    AllocationFailure failure(failing);
    EXPECT_EQ(Write("short of memory", "_GENERAL"), "short of memory\n") << "allocation " << failing;
    EXPECT_EQ(Read_File(Todays_Log), "") << "allocation " << failing;
  }
}

TEST(DateTextTest, MonthAndDayWithoutLeadingZerosYearInFourDigits) {
  // The year 99 case shows the four-digit padding: "0099".
  EXPECT_STREQ(Date_Text(3, 7, 2024), "3-7-2024");
  EXPECT_STREQ(Date_Text(1, 5, 2025), "1-5-2025");
  EXPECT_STREQ(Date_Text(12, 31, 99), "12-31-0099");
  const char* first = Date_Text(1, 1, 2000);
  // Both calls return the same pointer, so the second call overwrites the first text in place.
  EXPECT_EQ(Date_Text(2, 2, 2002), first) << "one static buffer";
  EXPECT_STREQ(first, "2-2-2002");
}

}  // namespace
