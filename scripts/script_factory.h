#pragma once
#include <cstdint>
#include <new>
#include <type_traits>

#include "engine/host_allocator.h"
#include "scripts/script_imp.h"
#include "scripts/script_registry.h"

// The factory of one script class, registered in the registry of scripts/script_registry.h.

// The class a ScriptRegistrant actually makes: the script class with a slot 0 that runs
// its complete destructor, whatever members the class adds.
template <class T>
class HostedScript final : public T {
 public:
  void* Destroy(uint32_t flags) override {
    this->~HostedScript();
    if (flags & 1) Host_Release(this);
    return this;
  }
};

// The factory of one script class T. A static ScriptRegistrant<T> registers T. Statics
// in one file are registered in their order of declaration; across files the order is
// the linker's. A registrant in a static library exists only if its object file is linked
// for some other reason, so the file that registers the scripts must be one the DLL pulls in.
template <class T>
class ScriptRegistrant : public ScriptFactory {
  static_assert(std::is_base_of_v<ScriptImpClass, T>, "scripts derive from ScriptImpClass");
  static_assert(std::is_nothrow_default_constructible_v<HostedScript<T>>, "no exception may leave Create");

 public:
  ScriptRegistrant(const char* script_name, const char* param_description)
      : ScriptFactory(script_name, param_description) {}

  ScriptImpClass* Create() override {
    void* block = Host_Allocate(sizeof(HostedScript<T>));
    if (!block) return nullptr;
    ScriptImpClass* script = new (block) HostedScript<T>();
    script->Factory = this;
    script->On_Constructed();
    return script;
  }
};
