// The framework handshake: the texts and bytes the plug-in writes into the host's records,
// and the command table check.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "tests/sim/command_table.h"
#include "tests/sim/console_capture.h"
#include "tests/sim/extension_library.h"
#include "tests/sim/framework_records.h"
#include "tests/sim/host_fixture.h"
#include "tests/sim/host_routines.h"
#include "tests/sim/message_box_hook.h"
#include "tests/sim/started_server_fixture.h"

namespace sim {
namespace {

// The version resource of a file, as Windows shows it in the file's Properties.
struct VersionResource {
  std::string file_version;     // the fixed part: four numbers, "1.2.0.0"
  std::string product_version;  // the ProductVersion text
};

VersionResource Version_Resource_Of(const std::string& path) {
  VersionResource found;
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
  std::vector<char> data(size);
  // A zero size leaves the vector empty; the check comes before GetFileVersionInfoA so that no
  // zero-length buffer is read, and both strings stay empty on any failure.
  if (size == 0 || !GetFileVersionInfoA(path.c_str(), 0, size, data.data())) return found;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length) && length >= sizeof *fixed)
    found.file_version = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                         std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                         std::to_string(HIWORD(fixed->dwFileVersionLS)) + "." +
                         std::to_string(LOWORD(fixed->dwFileVersionLS));
  char* text = nullptr;
  // Only the 040904B0 string table is asked for. A resource whose ProductVersion sits under
  // another language or code page leaves product_version empty.
  if (VerQueryValueA(data.data(), "\\StringFileInfo\\040904B0\\ProductVersion", reinterpret_cast<void**>(&text),
                     &length) &&
      length > 0)
    found.product_version = text;
  return found;
}

class EntryPointTest : public HostTest {
 protected:
  // An ASSERT in SetUp stops the test body from running on a host where the plug-in failed to
  // load.
  void SetUp() override { ASSERT_TRUE(Load_Into(Build::First)); }

  // Every byte of the record outside the given [offset, offset + size) ranges.
  static std::vector<uint8_t> Bytes_Outside(const PluginInfoRecord& info, std::vector<std::pair<int, int>> written) {
    // Each index is tested against every range. Comparing the result for a written record with the
    // result for a fresh one shows that no byte outside the ranges changed. For example, {{8, 24}}
    // drops bytes 8 to 31.
    std::vector<uint8_t> rest;
    for (int i = 0; i < int(sizeof info.bytes); ++i) {
      bool inside = false;
      for (auto [offset, size] : written) inside |= i >= offset && i < offset + size;
      if (!inside) rest.push_back(info.bytes[i]);
    }
    return rest;
  }
};

// The 24 bytes from offset + 4 are the text object's storage: 16 bytes at +4 that hold either the
// inline text or the buffer pointer, then the length at +20 and the capacity at +24, as the reuse
// test below sets them by hand.
TEST_F(EntryPointTest, CheckVersionWritesTheFrameworkVersionInlineAndClearsByte92) {
  PluginInfoRecord info, untouched;
  const uint64_t mark = Allocator().Mark();
  EXPECT_TRUE(Call().SSGM_Check_Version(reinterpret_cast<void*>(0x1234), info.bytes));
  EXPECT_EQ(info.Framework_Version().Text(), "2.0.2");
  EXPECT_EQ(info.Framework_Version().Capacity(), 15u);
  EXPECT_EQ(info.Flag92(), 0);
  // A capacity of 15 means the five characters fit inline, so the call must not touch the host
  // allocator.
  EXPECT_EQ(Allocator().Allocations_Since(mark), 0u);
  // Bytes 0-3 of the text object and everything else of the record stay as the host had them.
  const std::vector<std::pair<int, int>> written = {{PluginInfoRecord::FrameworkVersionOffset + 4, 24},
                                                    {PluginInfoRecord::Flag92Offset, 1}};
  EXPECT_EQ(Bytes_Outside(info, written), Bytes_Outside(untouched, written));
}

TEST_F(EntryPointTest, PluginLoadWritesTheNameOutOfLineAndTheVersionInline) {
  PluginInfoRecord info, untouched;
  const uint64_t mark = Allocator().Mark();
  Call().SSGM_Plugin_Load(nullptr, nullptr, nullptr, nullptr, info.bytes);

  EXPECT_EQ(info.Name().Text(), "vantor's anti brakewater plug-in");
  // 32 characters exceed the inline capacity of 15, so the name needs a heap buffer from the host
  // allocator.
  EXPECT_EQ(info.Name().Length(), 32u);
  EXPECT_GE(info.Name().Capacity(), 32u);
  const std::vector<Block> blocks = Allocator().Live_Since(mark);
  ASSERT_EQ(blocks.size(), 1u) << "the name is the only text that needs a buffer";
  EXPECT_EQ(reinterpret_cast<const char*>(blocks[0].address), info.Name().Buffer());
  // 33 is the 32 characters plus the terminating NUL.
  EXPECT_GE(blocks[0].size, 33u);

  const VersionResource resource = Version_Resource_Of(LoadedPlugin::Dll_Path());
  ASSERT_FALSE(resource.product_version.empty()) << "the DLL's version resource has a ProductVersion";
  EXPECT_EQ(info.Version().Text(), resource.product_version) << "the release's version, as the file's Properties show";
  std::string padded = resource.product_version;  // 1.2 is file version 1.2.0.0
  while (std::count(padded.begin(), padded.end(), '.') < 3) padded += ".0";
  EXPECT_EQ(resource.file_version, padded) << "the file version is the product version's numbers";
  EXPECT_TRUE(info.Version().Is_Inline());
  const std::vector<std::pair<int, int>> written = {{PluginInfoRecord::NameOffset + 4, 24},
                                                    {PluginInfoRecord::VersionOffset + 4, 24}};
  EXPECT_EQ(Bytes_Outside(info, written), Bytes_Outside(untouched, written));
}

TEST_F(EntryPointTest, PluginLoadReleasesAPreviousOutOfLineBufferAndReusesOneThatFits) {
  PluginInfoRecord info;
  // The host already holds an out-of-line name shorter than the plug-in's.
  char* previous = static_cast<char*>(Host_New(22));
  std::strcpy(previous, "an older plug-in name");
  // Pointer, length and capacity as 4-byte words. The pointer goes to +4, and the length and
  // capacity go together to +20 and +24.
  uint32_t words[] = {reinterpret_cast<uintptr_t>(previous), 21, 21};
  std::memcpy(info.bytes + PluginInfoRecord::NameOffset + 4, &words[0], 4);
  std::memcpy(info.bytes + PluginInfoRecord::NameOffset + 20, &words[1], 8);

  Call().SSGM_Plugin_Load(nullptr, nullptr, nullptr, nullptr, info.bytes);
  // A capacity of 21 is below the name's 32 characters, so the plug-in must free the old buffer
  // rather than write past it.
  EXPECT_FALSE(Allocator().Is_Live(previous)) << "the older buffer goes back to the host allocator";
  EXPECT_EQ(info.Name().Text(), "vantor's anti brakewater plug-in");

  // A second load finds a buffer large enough and writes in place.
  const char* buffer = info.Name().Buffer();
  const uint64_t mark = Allocator().Mark();
  Call().SSGM_Plugin_Load(nullptr, nullptr, nullptr, nullptr, info.bytes);
  // After the first load the capacity holds 32 characters, so the second load writes into the same
  // buffer with no new allocation.
  EXPECT_EQ(info.Name().Buffer(), buffer);
  EXPECT_EQ(Allocator().Allocations_Since(mark), 0u);
}

struct TableCase {
  uint32_t size, version;
  bool accepted;
};
// Google Test finds this through argument-dependent lookup and uses it to print the parameter in
// failure messages.
void PrintTo(const TableCase& c, std::ostream* os) {
  *os << "size " << c.size << ", version " << c.version << (c.accepted ? ": accepted" : ": rejected");
}

class CommandTableCheckTest : public EntryPointTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(CommandTableCheckTest, AcceptsOnlySize816Version174) {
  const TableCase& c = GetParam();
  // A complete fake library means binding raises no message box, so the empty-box check holds for
  // accepted cases too.
  library_.emplace(FakeExtension::Complete);
  Record_Message_Boxes();
  Call().SSGM_Plugin_Load(library_->Module(), settings_.bytes, data_.bytes, nullptr, info_.bytes);

  CommandTableRecord& table = table_;
  table.words[0] = c.size;
  table.words[1] = c.version;
  // The copy is taken after the header words are set, so a rejected call can be checked for
  // leaving every word, header included, as it was.
  const CommandTableRecord before = table;
  void* location = &table;
  // Clearing here keeps the load's own events out of the emptiness check for rejected tables.
  Clear_Events();
  ConsoleCapture console;
  const bool result = Call().Set_Script_Commands(&location);
  const std::string output = console.Finish();
  EXPECT_EQ(result, c.accepted) << "size " << c.size << ", version " << c.version;
  // Google Test builds the streamed message only when the check fails, so front() is reached only
  // when the vector has an element.
  EXPECT_TRUE(Message_Box_Events().empty()) << "first box: " << Message_Box_Events().front();
  if (!c.accepted) {
    EXPECT_EQ(output, "") << "a rejected table is rejected silently";
    EXPECT_TRUE(Events().empty()) << "first event: " << Events().front();
    EXPECT_EQ(std::memcmp(&before, &table, sizeof table), 0) << "a rejected table is left alone";
    // Idle, the plug-in still hears of level loads: the period line, with the start value.
    ConsoleCapture level;
    Call().SSGM_Level_Loaded_Hook();
    EXPECT_EQ(level.Finish(), Time_Line("8.000000")) << "size " << c.size << ", version " << c.version;
  }
}

// Each rejected case differs from 816/174 in one word by the smallest step, except the all-zero
// header.
INSTANTIATE_TEST_SUITE_P(Tables, CommandTableCheckTest,
                         ::testing::Values(TableCase{816, 174, true}, TableCase{816, 175, false},
                                           TableCase{816, 173, false}, TableCase{820, 174, false},
                                           TableCase{0, 0, false}),
                         [](const auto& info) {
                           // Names such as "Size816Version174" use only letters and digits, which
                           // Google Test requires of test names.
                           return "Size" + std::to_string(info.param.size) + "Version" +
                                  std::to_string(info.param.version);
                         });

}  // namespace
}  // namespace sim
