#pragma once
#include <cstdint>
#include <new>
#include <type_traits>

#include "engine/host_allocator.h"
#include "scripts/live_scripts.h"
#include "scripts/script_imp.h"
#include "scripts/script_registry.h"

// The factory of one script class, registered in the registry of scripts/script_registry.h.

// The class a ScriptRegistrant actually makes: the script class with a slot 0 that runs
// its complete destructor, whatever members the class adds, and a link among the live
// scripts (scripts/live_scripts.h). Once retired at stop, the script's events (the slots
// that script classes override: 4, 6, 7 and 12) do nothing, so that a script the host
// keeps after the plug-in stopped changes nothing anyone sees; its destruction still runs.
template <class T>
class HostedScript final : public T {
 public:
  HostedScript() noexcept { Join_Live_Scripts(Link, this); }

  void* Destroy(uint32_t flags) override {
    Leave_Live_Scripts(Link);
    this->~HostedScript();
    if (flags & 1) Host_Release(this);
    return this;
  }
  void On_Created(GameObject* object) override {
    if (!Link.Retired) T::On_Created(object);
  }
  void On_Killed(GameObject* object, GameObject* killer) override {
    if (!Link.Retired) T::On_Killed(object, killer);
  }
  void On_Damaged(GameObject* object, GameObject* damager, uint32_t value) override {
    if (!Link.Retired) T::On_Damaged(object, damager, value);
  }
  void On_Timer_Expired(GameObject* object, int32_t number) override {
    if (!Link.Retired) T::On_Timer_Expired(object, number);
  }

  LiveScript Link;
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
