/*
 * Destroys the observer in place; bit 0 of flags also frees its memory.
 */
#include "scripts/game_obj_observer.h"

#include "engine/host_allocator.h"

void* GameObjObserverClass::Destroy(uint32_t flags) {
  this->GameObjObserverClass::~GameObjObserverClass();
  if (flags & 1) Host_Release(this);
  return this;
}
