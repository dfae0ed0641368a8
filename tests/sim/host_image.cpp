/*
 * Lays simulated host builds out in the fixed array hostimg. Each install clears the image, writes
 * the build's signature, points each routine address the build has at that routine's checking stub
 * with a 5-byte jump, and sets the SSE flag byte. Known_Builds holds the simulator's addresses per
 * build. Host_Routines pairs each address field with the routine played there, so Install_Build
 * walks one table against one row. At stops the process on a start address outside the image, and
 * the first write makes the image writable and checks that it lies at HostImageBase.
 */
#include "tests/sim/host_image.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/sim/checked_entry.h"
#include "tests/sim/host_routines.h"
#include "tests/sim/host_world.h"
#include "tests/sim/ini_files.h"

// The array the linker places at the host's fixed addresses (host_image.h).
__attribute__((section(".hostimg"), used)) char hostimg[sim::HostImageSize];

namespace sim {

const uint8_t Signature[19] = {0x6A, 0x40, 0xFF, 0x74, 0x24, 0x0C, 0xFF, 0x74, 0x24, 0x0C,
                               0xE8, 0xC0, 0xFF, 0xFF, 0xFF, 0x83, 0xC4, 0x0C, 0xC3};

namespace {

// The host's own layout per build, as the simulator plays it. Kept apart from the
// plug-in's copy so that a wrong address on either side shows in the tests.
constexpr BuildAddresses Known_Builds[] = {
    {Build::First, 0x0078CE49, 0x00672B70, 0x00672C80, 0x004287E0, 0x0084F702, 0x00526860, 0x00408280, 0x004157E0,
     0x006F3430, 0x006F2BD0, 0x006DAB30, 0x006DABE0, 0x005E1670},
    {Build::Second, 0x0078C6E9, 0x00672410, 0x00672520, 0x00428960, 0x0084E8EA, 0x00526100, 0x00408280, 0x004157E0,
     0x006F29F0, 0x006F2190, 0x006DA3D0, 0x006DA480, 0x005E0F10},
    {Build::Third, 0x0078790C, 0x007A783D, 0x007A7866, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

void Make_Image_Writable() {
  // The work is done once per process.
  static bool done = false;
  if (done) return;
  DWORD old;
  if (!VirtualProtect(hostimg, sizeof hostimg, PAGE_EXECUTE_READWRITE, &old)) {
    std::fprintf(stderr, "host image: VirtualProtect failed (%lu)\n", GetLastError());
    std::abort();
  }
  // Any other address means the link layout failed, and host addresses would not land in hostimg.
  if (reinterpret_cast<uintptr_t>(hostimg) != HostImageBase) {
    std::fprintf(stderr, "host image at %p, not at 0x%08X: check the link layout\n", hostimg, HostImageBase);
    std::abort();
  }
  done = true;
}

template <class F>
const void* Code(F function) {
  // Turns a function into a plain address for the routine table.
  return reinterpret_cast<const void*>(function);
}

// The host routines at each build's addresses, each behind its checking stub
// (checked_entry.h). A routine the simulator plays gets one row here; a build whose
// address for it is 0 does not have it.
struct RoutineAt {
  // A pointer to a member selects one address field, so the same row of Host_Routines serves every
  // build.
  uint32_t BuildAddresses::*address;
  HostRoutine routine;
};
// For Build::First, load_ini is 0x006DAB30 and gets a jump to the Load_INI stub; for Build::Third
// it is 0 and nothing is written there.
const RoutineAt Host_Routines[] = {
    {&BuildAddresses::host_new, {"Host_New", Convention::Cdecl, 1, Code(&Host_New)}},
    {&BuildAddresses::host_delete, {"Host_Delete", Convention::Cdecl, 1, Code(&Host_Delete)}},
    {&BuildAddresses::run_console_command, {"Run_Console_Command", Convention::Cdecl, 1, Code(&Run_Console_Command)}},
    {&BuildAddresses::find_definition, {"Find_Definition", Convention::Cdecl, 2, Code(&Find_Definition_Routine)}},
    {&BuildAddresses::get_player_value,
     {"Get_Player_Value", Convention::Thiscall, 0, Code(&Get_Player_Value_Routine), Returns::Word,
      &Is_Team_Sub_Object}},
    {&BuildAddresses::find_player, {"Find_Player", Convention::Cdecl, 1, Code(&Find_Player_Routine)}},
    {&BuildAddresses::get_team_purchase_entry,
     {"Get_Team_Purchase_Entry", Convention::Cdecl, 1, Code(&Get_Team_Purchase_Entry_Routine)}},
    {&BuildAddresses::get_purchase_list, {"Get_Purchase_List", Convention::Cdecl, 2, Code(&Get_Purchase_List_Routine)}},
    {&BuildAddresses::load_ini, {"Load_INI", Convention::Cdecl, 1, Code(&Load_INI)}},
    {&BuildAddresses::release_ini, {"Release_INI", Convention::Cdecl, 1, Code(&Release_INI)}},
    {&BuildAddresses::ini_get_float,
     {"INI_Get_Float", Convention::Thiscall, 3, Code(&INI_Get_Float), Returns::Float, &Is_Ini_Object}},
};

}  // namespace

// Answers null for a build without a row, such as Build::Unknown.
const BuildAddresses* Addresses_Of(Build build) {
  for (const BuildAddresses& row : Known_Builds)
    if (row.build == build) return &row;
  return nullptr;
}

uint8_t* At(uint32_t address) {
  // The range is half-open: 0x00900FFF passes, and 0x00901000, the base plus the size, stops the
  // process.
  if (address < HostImageBase || address >= HostImageBase + HostImageSize) {
    std::fprintf(stderr, "host address 0x%08X lies outside the host image\n", address);
    std::abort();
  }
  return reinterpret_cast<uint8_t*>(address);
}

void Write_Signature(uint32_t address) {
  Make_Image_Writable();
  std::memcpy(At(address), Signature, sizeof Signature);
}

void Write_Jump(uint32_t address, const void* target) {
  Make_Image_Writable();
  uint8_t* at = At(address);
  // The displacement counts from the end of the 5-byte instruction. A jump at 0x00408280 to
  // 0x00910000 stores 0x00910000 − 0x00408285 = 0x00507D7B; a target below wraps to a negative
  // value.
  const int32_t displacement = static_cast<int32_t>(reinterpret_cast<uintptr_t>(target) - (address + 5));
  at[0] = 0xE9;
  std::memcpy(at + 1, &displacement, sizeof displacement);
  // Flushing makes the processor see the newly written bytes when it runs the jump.
  FlushInstructionCache(GetCurrentProcess(), at, 5);
}

void Protect(uint32_t address, uint32_t size, uint32_t protection) {
  DWORD old;
  // The protection is a Windows page-protection value, and a failure stops the process.
  if (!VirtualProtect(At(address), size, protection, &old)) {
    std::fprintf(stderr, "VirtualProtect(0x%08X) failed (%lu)\n", address, GetLastError());
    std::abort();
  }
}

void Install_Build(Build build, uint8_t sse_flag) {
  Make_Image_Writable();
  // Clearing the whole image first leaves nothing of an earlier build; a build without a row ends
  // here with an empty image and no signature.
  std::memset(hostimg, 0, sizeof hostimg);
  const BuildAddresses* row = Addresses_Of(build);
  if (!row) return;
  Write_Signature(row->signature);
  for (const RoutineAt& at : Host_Routines)
    if (const uint32_t address = row->*at.address) Write_Jump(address, Checked_Entry(at.routine));
  // A build with no SSE flag address gets no flag byte.
  if (row->sse_flag) *At(row->sse_flag) = sse_flag;
}

}  // namespace sim
