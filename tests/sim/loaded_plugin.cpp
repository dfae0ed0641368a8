/*
 * Loads brakewater.dll from the test program's own folder, resolves its exports into Raw, and
 * hands them out through Checked. The Checked wrappers pass each call to Call_Checked with its
 * convention and its arguments as words. Running records whether Set_Script_Commands has accepted
 * since the last load. Load and Unload both reset it, and Unload also clears Raw and tells
 * ScriptHost when the image is really unmapped. Call() answers Checked only while a module is
 * loaded; otherwise it answers a table of null pointers.
 */
#include "tests/sim/loaded_plugin.h"

#include <cstdio>
#include <cstdlib>

#include "tests/sim/call_probe.h"
#include "tests/sim/host_faults.h"
#include "tests/sim/script_host.h"
#include "tests/sim/thread_calls_hook.h"

namespace sim {

namespace {

Exports Raw = {};  // the library's own functions
bool Running = false;

// A missing export aborts the run, so every Raw member is non-null after a successful Load.
template <class F>
void Resolve(HMODULE module, const char* name, F& function) {
  function = reinterpret_cast<F>(GetProcAddress(module, name));
  if (!function) {
    std::fprintf(stderr, "brakewater.dll lacks the export %s\n", name);
    std::abort();
  }
}

template <class F>
const void* Code(F function) {
  return reinterpret_cast<const void*>(function);
}

bool __attribute__((cdecl)) Check_Version(void* unused, void* info) {
  // Only AL is kept: a bool result fills only the low byte of EAX, and the upper bytes may hold
  // anything.
  return Call_Checked("SSGM_Check_Version", Convention::Cdecl, Code(Raw.SSGM_Check_Version), nullptr,
                      {Word(unused), Word(info)}) &
         0xFF;
}
void __attribute__((cdecl)) Plugin_Load(void* module, void* settings, void* data, void* unused, void* info) {
  Call_Checked("SSGM_Plugin_Load", Convention::Cdecl, Code(Raw.SSGM_Plugin_Load), nullptr,
               {Word(module), Word(settings), Word(data), Word(unused), Word(info)});
}
bool __attribute__((cdecl)) Script_Commands(void* location) {
  const bool accepted =
      Call_Checked("Set_Script_Commands", Convention::Cdecl, Code(Raw.Set_Script_Commands), nullptr, {Word(location)}) &
      0xFF;
  // Once accepted, Running stays true until Plugin_Unload, Unload or the next Load.
  Running = Running || accepted;
  return accepted;
}
void __attribute__((cdecl)) Request_Destroy_Func(void* callback) {
  Call_Checked("Set_Request_Destroy_Func", Convention::Cdecl, Code(Raw.Set_Request_Destroy_Func), nullptr,
               {Word(callback)});
}
void* __attribute__((cdecl)) Script(const char* name) {
  return reinterpret_cast<void*>(
      Call_Checked("Create_Script", Convention::Cdecl, Code(Raw.Create_Script), nullptr, {Word(name)}));
}
void __attribute__((cdecl)) Level_Loaded() {
  Call_Checked("SSGM_Level_Loaded_Hook", Convention::Cdecl, Code(Raw.SSGM_Level_Loaded_Hook), nullptr, {});
}
void __attribute__((cdecl)) Plugin_Unload() {
  Call_Checked("SSGM_Plugin_Unload", Convention::Cdecl, Code(Raw.SSGM_Plugin_Unload), nullptr, {});
  Running = false;
}
// DllMain is entered as stdcall, with the reason passed as a plain word.
BOOL WINAPI Main(HINSTANCE module, DWORD reason, LPVOID reserved) {
  return Call_Checked("DllMain", Convention::Stdcall, Code(Raw.DllMain), nullptr,
                      {Word(module), static_cast<uint32_t>(reason), Word(reserved)});
}

// Aggregate initialisation follows the declaration order of Exports' members, so this order must
// match it.
const Exports Checked = {&Check_Version, &Plugin_Load,  &Script_Commands, &Request_Destroy_Func,
                         &Script,        &Level_Loaded, &Plugin_Unload,   &Main};

}  // namespace

std::string LoadedPlugin::Dll_Path() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string directory(path);
  // If there is no separator, npos + 1 wraps to 0 and erases everything, leaving the bare file
  // name.
  directory.erase(directory.find_last_of("\\/") + 1);
  return directory + "brakewater.dll";
}

bool LoadedPlugin::Image_Mapped() { return GetModuleHandleA(Dll_Path().c_str()) != nullptr; }

size_t LoadedPlugin::Image_Size() {
  // SizeOfImage is read from the headers of the mapped image; the answer is 0 when the library is
  // not mapped.
  const auto* base = reinterpret_cast<const uint8_t*>(GetModuleHandleA(Dll_Path().c_str()));
  if (!base) return 0;
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
  return nt->OptionalHeader.SizeOfImage;
}

bool LoadedPlugin::Load(KeptImage kept) {
  const std::string path = Dll_Path();
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
    std::fprintf(stderr, "%s is missing: build it first\n", path.c_str());
    std::abort();
  }
  Running = false;
  // The tests of a program share a process; each load must map the library anew, so that
  // its module-wide state starts from the image's initial values.
  if (kept == KeptImage::Fault && GetModuleHandleA(path.c_str()))
    Report_Fault("brakewater.dll is still loaded from before: its module state would not start fresh");
  // Done before LoadLibraryA.
  Record_Thread_Library_Calls();
  Forget_Thread_Library_Calls();
  module_ = LoadLibraryA(path.c_str());
  if (!module_) return false;
  // Told only after LoadLibraryA has succeeded.
  ScriptHost::Instance().Image_Back();
  Resolve(module_, "SSGM_Check_Version", Raw.SSGM_Check_Version);
  Resolve(module_, "SSGM_Plugin_Load", Raw.SSGM_Plugin_Load);
  Resolve(module_, "Set_Script_Commands", Raw.Set_Script_Commands);
  Resolve(module_, "Set_Request_Destroy_Func", Raw.Set_Request_Destroy_Func);
  Resolve(module_, "Create_Script", Raw.Create_Script);
  Resolve(module_, "SSGM_Level_Loaded_Hook", Raw.SSGM_Level_Loaded_Hook);
  Resolve(module_, "SSGM_Plugin_Unload", Raw.SSGM_Plugin_Unload);
  Resolve(module_, "DllMain", Raw.DllMain);
  return true;
}

void LoadedPlugin::Unload(KeptImage kept) {
  if (module_) {
    // The size is read while the image is still mapped, since its headers disappear with the last
    // FreeLibrary.
    const size_t size = Image_Size();
    FreeLibrary(module_);
    // The image counts as gone only if it is no longer mapped; if it is still mapped, that is a
    // fault only when kept is KeptImage::Fault.
    if (!Image_Mapped()) ScriptHost::Instance().Image_Gone(module_, size);
    else if (kept == KeptImage::Fault)
      Report_Fault("brakewater.dll stayed loaded after its last FreeLibrary: something holds a reference to it");
  }
  module_ = nullptr;
  // Cleared so that no address into the freed image is left behind.
  Raw = {};
  Running = false;
}

const Exports& LoadedPlugin::Call() const {
  // A static table of null pointers, so the caller gets a usable reference even with nothing
  // loaded.
  static const Exports none = {};
  return module_ ? Checked : none;
}

bool LoadedPlugin::Is_Running() const { return module_ && Running; }

bool LoadedPlugin::Disabled_Thread_Library_Calls() const {
  return module_ && Thread_Library_Calls_Disabled_For(module_);
}

}  // namespace sim
