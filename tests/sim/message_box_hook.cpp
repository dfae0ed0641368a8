/*
 * Replaces user32's MessageBoxA in this process with a recorder that logs each box as an event and
 * answers IDOK without showing anything, and picks those events back out of the event log.
 */
#include "tests/sim/message_box_hook.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "tests/sim/event_log.h"
#include "tests/sim/system_patch.h"

namespace sim {

namespace {

constexpr const char* BoxPrefix = "message box ";

int WINAPI Record_Box(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
  char attributes[64];
  // The owner window is logged by its handle value in hex, or as none.
  if (owner)
    std::snprintf(attributes, sizeof attributes, " [flags 0x%X, owner 0x%lX]", flags,
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(owner)));
  else
    std::snprintf(attributes, sizeof attributes, " [flags 0x%X, owner none]", flags);
  Log(std::string(BoxPrefix) + "\"" + (caption ? caption : "(null)") + "\": " + (text ? text : "(null)") + attributes);
  // Any caller that waits on the answer carries on as if OK had been pressed.
  return IDOK;
}

}  // namespace

void Record_Message_Boxes() {
  // The redirection is made once per process; later calls return at once.
  static bool installed = false;
  if (installed) return;
  // The recorder has MessageBoxA's own form (stdcall, four arguments), so it returns
  // straight to the caller.
  Redirect_System_Function("user32.dll", "MessageBoxA", reinterpret_cast<const void*>(&Record_Box));
  installed = true;
}

std::vector<std::string> Message_Box_Events() {
  std::vector<std::string> boxes;
  for (const std::string& event : Events())
    if (event.rfind(BoxPrefix, 0) == 0) boxes.push_back(event);
  return boxes;
}

}  // namespace sim
