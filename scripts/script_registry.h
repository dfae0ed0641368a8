#pragma once
#include <cstdint>

class ScriptImpClass;

// The registry of the plug-in's script classes: one factory per class, linked into
// FactoryList by static initialisation, each unlinking itself at library unload. The
// factory of one class is a ScriptRegistrant (scripts/script_factory.h).
//
// The factory keeps the same two-slot layout as the host's: slot 0 the deleting
// destructor in the explicit form (no C++ virtual destructor), slot 1 Create.
class ScriptFactory {
 public:
  // Slot 0: unlinks the factory and, when bit 0 of the flags is set, gives its memory
  // back to the host allocator. Answers the factory's address.
  virtual void* Destroy(uint32_t flags);
  // Slot 1: a new script of the factory's class, or null when the host allocator gave nothing.
  virtual ScriptImpClass* Create() = 0;

  ScriptFactory* Next;           // next factory in the registry, or null
  const char* ScriptName;        // the name the factory answers to
  const char* ParamDescription;  // description of the script's parameters; never read here

  ScriptFactory(const ScriptFactory&) = delete;
  ScriptFactory& operator=(const ScriptFactory&) = delete;

 protected:
  // Goes in at the front of FactoryList.
  ScriptFactory(const char* script_name, const char* param_description);
  // Unlinks the factory from FactoryList. (Clearing its members here would be pointless:
  // the object's life ends with the destructor, and the compiler drops such stores.)
  ~ScriptFactory();
};

// The first factory of the registry, or null. Constant-initialised, so it is null before
// any factory's constructor runs, whatever the order of static initialisation.
extern ScriptFactory* FactoryList;

// The factory whose name equals name, ignoring the case of ASCII letters; null for a null
// name or when none matches.
ScriptFactory* Find_Script_Factory(const char* name);

// A new script made by the matching factory, or null (the work of Create_Script). Null
// also while the registry is closed.
ScriptImpClass* Create_Registered_Script(const char* name);

// Between a stop and the next start the registry is closed and makes no script: a script
// made then would outlive the plug-in's say over whether its code stays loaded. Open from
// the library's load on.
void Close_Script_Registry();
void Open_Script_Registry();
