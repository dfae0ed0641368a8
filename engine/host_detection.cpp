#include <cstring>

#include "engine/host_address_rows.h"
#include "engine/host_build.h"
#include "engine/host_entry_table.h"
#include "platform/host_memory.h"

int32_t HostBuild = HOST_BUILD_UNRECOGNISED;
HostEntryTable HostEntries = {};

namespace {

bool Detection_Has_Run = false;

template <class Entry>
void Set_Entry(Entry& entry, uint32_t address) {
  entry = reinterpret_cast<Entry>(static_cast<uintptr_t>(address));
}

bool Signature_Lies_At(uint32_t address) {
  uint8_t bytes[sizeof HostBuildSignature];
  return Read_Host_Memory(address, bytes, sizeof bytes) && std::memcmp(bytes, HostBuildSignature, sizeof bytes) == 0;
}

void Fill_Allocator_Group(const HostAddressRow& row) {
  Set_Entry(HostEntries.Host_New, row.Host_New);
  Set_Entry(HostEntries.Host_New_Array, row.Host_New_Array);
  Set_Entry(HostEntries.Host_Delete, row.Host_Delete);
  Set_Entry(HostEntries.Host_Delete_Array, row.Host_Delete_Array);
  Set_Entry(HostEntries.Run_Console_Command, row.Run_Console_Command);
  Set_Entry(HostEntries.Host_SSE_Flag, row.Host_SSE_Flag);
}

void Fill_Query_Group(const HostAddressRow& row) {
  Set_Entry(HostEntries.Find_Definition, row.Find_Definition);
  Set_Entry(HostEntries.Get_Player_Value, row.Get_Player_Value);
  Set_Entry(HostEntries.Find_Player, row.Find_Player);
  Set_Entry(HostEntries.Get_Team_Purchase_Entry, row.Get_Team_Purchase_Entry);
  Set_Entry(HostEntries.Get_Purchase_List, row.Get_Purchase_List);
  Set_Entry(HostEntries.Load_INI, row.Load_INI);
  Set_Entry(HostEntries.Release_INI, row.Release_INI);
  Set_Entry(HostEntries.INI_Get_Float, row.INI_Get_Float);
}

}  // namespace

void Detect_Host_Build() {
  if (Detection_Has_Run) return;
  Detection_Has_Run = true;

  // No handler for invalid arguments to runtime routines is installed, on purpose. The
  // routines this library calls are msvcrt.dll's, whose handler is one for the whole
  // process: a debugger break installed there would fire for every other module of the
  // server that shares msvcrt.dll too, and without a debugger attached it ends the server.
  // The _set_invalid_parameter_handler that this toolchain links in statically only stores
  // a variable of this module that no routine reads. Invalid arguments therefore keep
  // msvcrt.dll's own handling.

  for (const HostAddressRow& row : HostAddressRows)
    if (Signature_Lies_At(row.SignatureAddress)) HostBuild = row.Build;

  static constexpr HostAddressRow No_Row = {};
  const HostAddressRow* row = Host_Address_Row(HostBuild);
  Fill_Allocator_Group(row ? *row : No_Row);
  Fill_Query_Group(row ? *row : No_Row);
}

bool Host_Build_Detection_Has_Run() { return Detection_Has_Run; }

bool Host_Allocator_Is_Bound() { return HostEntries.Host_New != nullptr; }
