// Format_String: printf rules, the 2047-character bound, and a host allocator that gives nothing.
#include <gtest/gtest.h>

#include <string>

#include "gamelog/formatted_text.h"
#include "tests/sim/msvcrt_format.h"
#include "tests/unit/lifecycle_test_support.h"

namespace {

using lifecycle_test::AllocationFailure;
using lifecycle_test::LifecycleTest;
using FormatStringTest = LifecycleTest;

TEST_F(FormatStringTest, FollowsThePrintfRulesIntoAHostBlockOfTheTextsSize) {
  const uint64_t mark = Memory().Mark();
  const FormattedText text = Format_String("[%02d:%02d:%02d] %s %f", 9, 5, 3, "_GENERAL", 8.0);
  ASSERT_TRUE(text.Is_Valid());
  EXPECT_STREQ(text.Text(), "[09:05:03] _GENERAL 8.000000");
  EXPECT_EQ(text.Length(), 28u);
  const auto blocks = Memory().Live_Since(mark);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].address, reinterpret_cast<uintptr_t>(text.Text()));
  EXPECT_EQ(blocks[0].size, 29u) << "the text and its terminating zero";
}

// Numbers read as msvcrt, the C runtime the library imports, prints them. Exact ties are
// where formatters part: MinGW's own rounds 0.0078125 to 0.007812, msvcrt to 0.007813.
TEST_F(FormatStringTest, NumbersReadAsTheCRuntimePrintsThem) {
  struct Case {
    const char* format;
    double value;
  };
  const Case cases[] = {{"%f", 0.0078125}, {"%f", 0.5078125}, {"%f", -2.5078125}, {"%.2f", 0.125},
                        {"%.0f", 2.5},     {"%e", 1.0000005},  {"%g", 1e-5}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const FormattedText text = Format_String(cases[i].format, cases[i].value);
    ASSERT_TRUE(text.Is_Valid()) << "case " << i;
    EXPECT_EQ(std::string(text.Text()), sim::Msvcrt_Format(cases[i].format, cases[i].value))
        << "case " << i << ": " << cases[i].format;
  }
}

// The guard page behind every block faults on a write past the text.
TEST_F(FormatStringTest, CutsALongerResultAt2047Characters) {
  struct Case {
    size_t length, kept;
  };
  const Case cases[] = {{0, 0}, {2046, 2046}, {2047, 2047}, {2048, 2047}, {5000, 2047}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string input(cases[i].length, 'x');
    const FormattedText text = Format_String("%s", input.c_str());
    ASSERT_TRUE(text.Is_Valid()) << "case " << i;
    EXPECT_EQ(text.Length(), cases[i].kept) << "case " << i;
    EXPECT_EQ(std::string(text.Text()), input.substr(0, cases[i].kept)) << "case " << i;
  }
}

TEST_F(FormatStringTest, WithoutMemoryTheTextIsInvalidAndMovesHandTheBufferOn) {
  {
    AllocationFailure failure(1);
    const FormattedText text = Format_String("%s", "lost");
    EXPECT_FALSE(text.Is_Valid());
    EXPECT_EQ(text.Text(), nullptr);
    EXPECT_EQ(text.Length(), 0u);
  }
  FormattedText first = Format_String("one");
  const char* buffer = first.Text();
  FormattedText second = std::move(first);
  EXPECT_EQ(second.Text(), buffer);
  EXPECT_FALSE(first.Is_Valid());  // NOLINT(bugprone-use-after-move): a moved-from text holds nothing
  second = Format_String("two");
  EXPECT_FALSE(Memory().Is_Live(buffer)) << "the replaced buffer goes back to the host";
  EXPECT_STREQ(second.Text(), "two");
}

}  // namespace
