/*
 * Keeps the script factories as a linked list headed by FactoryList, newest first, and a flag that
 * gates script creation. Factories link themselves in their constructors and unlink in their
 * destructors; lookups walk the list by name.
 */
#include "scripts/script_registry.h"

#include "engine/ascii_names.h"
#include "engine/host_allocator.h"

ScriptFactory* FactoryList = nullptr;

namespace {
bool Registry_Open = true;
}  // namespace

ScriptFactory::ScriptFactory(const char* script_name, const char* param_description)
    : Next(FactoryList), ScriptName(script_name), ParamDescription(param_description) {
  FactoryList = this;
}

ScriptFactory::~ScriptFactory() {
  // Walking a pointer to each link unlinks the head and inner factories alike; a factory not in
  // the list changes nothing.
  for (ScriptFactory** link = &FactoryList; *link; link = &(*link)->Next) {
    if (*link == this) {
      *link = Next;
      break;
    }
  }
}

void* ScriptFactory::Destroy(uint32_t flags) {
  this->ScriptFactory::~ScriptFactory();
  if (flags & 1) Host_Release(this);
  return this;
}

ScriptFactory* Find_Script_Factory(const char* name) {
  if (!name) return nullptr;
  for (ScriptFactory* factory = FactoryList; factory; factory = factory->Next)
    if (factory->ScriptName && Names_Equal_Ignoring_Case(factory->ScriptName, name)) return factory;
  return nullptr;
}

ScriptImpClass* Create_Registered_Script(const char* name) {
  if (!Registry_Open) return nullptr;
  ScriptFactory* factory = Find_Script_Factory(name);
  return factory ? factory->Create() : nullptr;
}

void Close_Script_Registry() { Registry_Open = false; }
void Open_Script_Registry() { Registry_Open = true; }
