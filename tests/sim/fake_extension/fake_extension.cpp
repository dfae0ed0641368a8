// The fake extension library. Which of the host's functions a build exports is chosen by
// its module definition file (see CMakeLists.txt); the code is the same for every build.
#include "tests/sim/fake_extension/fake_extension.h"

#include <vector>

#include "tests/sim/fake_extension/exports.h"

using sim::FakeObjectCreateHook;

// A stand-in for each host function: it answers its own name, so every one has a body of
// its own and an address of its own. Exported under the host's name as Stand_In_<name>.
#define SIM_STAND_IN(name, offset) \
  extern "C" __attribute__((cdecl)) const char* Stand_In_##name() { return #name; }
SIM_EXTENSION_FUNCTIONS(SIM_STAND_IN)
#undef SIM_STAND_IN

namespace {
// Room for many reloads of a plug-in that cannot remove its hook, made once: a test that
// watches the process's heaps while the list grows sees none of the list's own growth.
constexpr size_t Hooks_Reserved = 256;

std::vector<FakeObjectCreateHook>& Hooks() {
  static std::vector<FakeObjectCreateHook> hooks = [] {
    std::vector<FakeObjectCreateHook> reserved;
    reserved.reserve(Hooks_Reserved);
    return reserved;
  }();
  return hooks;
}
int32_t Last_Registration = 0;

}  // namespace

extern "C" {

__attribute__((cdecl)) int32_t NewAddObjectCreateHook(const void* record) {
  Hooks().push_back({record, ++Last_Registration});
  return Last_Registration;
}

__attribute__((cdecl)) void NewRemoveObjectCreateHook(int32_t registration) {
  std::vector<FakeObjectCreateHook>& hooks = Hooks();
  for (auto it = hooks.begin(); it != hooks.end(); ++it)
    if (it->registration == registration) {
      hooks.erase(it);
      return;
    }
}

__attribute__((cdecl)) uint32_t Fake_Extension_Object_Create_Hooks(const FakeObjectCreateHook** hooks) {
  *hooks = Hooks().data();
  return static_cast<uint32_t>(Hooks().size());
}

}  // extern "C"
