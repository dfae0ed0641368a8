/*
 * Loads one fake library build from the test program's directory and gives access to its exports.
 * Object_Created replays the library's announcement of a new object: it asks the library for its
 * current hooks and calls each through the stack-measuring probe. A missing DLL or simulator
 * export aborts with a message on stderr.
 */
#include "tests/sim/extension_library.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/sim/call_probe.h"

namespace sim {

namespace {
// Cuts the program path after its last slash or backslash and appends file; with no separator,
// npos + 1 wraps to 0 and only file remains.
std::string Beside_Test_Program(const std::string& file) {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string directory(path);
  directory.erase(directory.find_last_of("\\/") + 1);
  return directory + file;
}

template <class F>
F Simulator_Export(HMODULE module, const char* name) {
  auto function = reinterpret_cast<F>(GetProcAddress(module, name));
  if (!function) {
    std::fprintf(stderr, "the fake extension library lacks its export %s\n", name);
    std::abort();
  }
  return function;
}
}  // namespace

ExtensionLibrary::ExtensionLibrary(const char* dll_name) {
  const std::string path = Beside_Test_Program(std::string(dll_name) + ".dll");
  module_ = LoadLibraryA(path.c_str());
  if (!module_) {
    std::fprintf(stderr, "%s cannot be loaded (error %lu): build it first\n", path.c_str(), GetLastError());
    std::abort();
  }
}

ExtensionLibrary::~ExtensionLibrary() { FreeLibrary(module_); }

const void* ExtensionLibrary::Address(const char* name) const {
  return reinterpret_cast<const void*>(GetProcAddress(module_, name));
}

std::vector<FakeObjectCreateHook> ExtensionLibrary::Object_Create_Hooks() const {
  const FakeObjectCreateHook* hooks = nullptr;
  const uint32_t count =
      Simulator_Export<FakeObjectCreateHooksFunction>(module_, "Fake_Extension_Object_Create_Hooks")(&hooks);
  return std::vector<FakeObjectCreateHook>(hooks, hooks + count);
}

void ExtensionLibrary::Object_Created(void* object) const {
  // The registrations as they stand now; one removed by an earlier hook meanwhile is not
  // called. The record is read at the call, as the library reads it.
  for (const FakeObjectCreateHook& hook : Object_Create_Hooks()) {
    // Fetched again for each hook, so a registration removed by an earlier hook is skipped;
    // matching is by registration, not position.
    const std::vector<FakeObjectCreateHook> current = Object_Create_Hooks();
    const bool registered = std::any_of(current.begin(), current.end(), [&hook](const FakeObjectCreateHook& h) {
      return h.registration == hook.registration;
    });
    if (!registered) continue;
    const auto* words = static_cast<void* const*>(hook.record);
    // The record's first word is the hook function, its second the data word passed first, with
    // the object second.
    Call_Checked("object-create hook", Convention::Cdecl, words[0], nullptr, {Word(words[1]), Word(object)});
  }
}

}  // namespace sim
