#include "scripts/live_scripts.h"

#include "host/destroy_request.h"

namespace {
LiveScript* Newest_Live_Script = nullptr;
int32_t Live_Scripts = 0;
}  // namespace

void Join_Live_Scripts(LiveScript& link, ScriptImpClass* script) {
  link = LiveScript{script, nullptr, Newest_Live_Script, 0, 0};
  if (Newest_Live_Script) Newest_Live_Script->Newer = &link;
  Newest_Live_Script = &link;
  ++Live_Scripts;
}

void Leave_Live_Scripts(LiveScript& link) {
  if (link.Newer) link.Newer->Older = link.Older;
  else Newest_Live_Script = link.Older;
  if (link.Older) link.Older->Newer = link.Newer;
  link.Newer = link.Older = nullptr;
  --Live_Scripts;
}

int32_t Live_Script_Count() { return Live_Scripts; }

// All are retired before the first request, so that none acts while the host destroys
// another. A host that destroys a script within its request unlinks it under the walk, so
// the walk starts again from the newest after each request; each script is asked once.
void Retire_Live_Scripts() {
  for (LiveScript* link = Newest_Live_Script; link; link = link->Older) link->Retired = 1;
  LiveScript* link = Newest_Live_Script;
  while (link) {
    if (link->DestroyAsked) {
      link = link->Older;
      continue;
    }
    link->DestroyAsked = 1;
    Request_Destroy(link->Script);
    link = Newest_Live_Script;
  }
}
