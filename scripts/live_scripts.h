#pragma once
#include <cstdint>

class ScriptImpClass;

// Every script object of the plug-in that the host holds, from its creation by a factory
// (scripts/script_factory.h) to its destruction through slot 0. The host keeps driving a
// script for as long as it lives, also once the plug-in has stopped, and it destroys the
// script when it sees fit; so the plug-in must know which of its scripts live, make them
// inert at stop, and keep its code where the host reaches it while any lives.
//
// Each script carries its link (HostedScript<T>::Link); the links form a list, newest
// first.
struct LiveScript {
  ScriptImpClass* Script;  // the script the link belongs to
  LiveScript* Newer;       // the link of the next newer live script, or null
  LiveScript* Older;       // the link of the next older one, or null
  uint8_t Retired;         // 1 from the stop that retired it on: its events do nothing
  uint8_t DestroyAsked;    // 1 once the retirement has asked the host to destroy it
};

// Goes in at the front of the live ones, as an active script.
void Join_Live_Scripts(LiveScript& link, ScriptImpClass* script);
// Leaves the live ones (slot 0).
void Leave_Live_Scripts(LiveScript& link);

// The plug-in's scripts alive now, retired or not.
int32_t Live_Script_Count();

// At stop: every live script is retired for good (its events do nothing from now on, while
// its destruction still gives its memory back), and the host is asked to destroy each of
// them, once. The host may destroy a script at once, inside the request, or at any time
// later. Scripts made afterwards are active.
void Retire_Live_Scripts();
