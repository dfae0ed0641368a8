// The refill guard's three script factories. Static initialisation links them into the
// registry in their order of declaration here, each at the front, so the list reads
// DamagedSetter, vantor_block_refill, vantor_combat_player; at library unload they unlink
// in the reverse order.
//
// Nothing refers to these objects by name, so in a static library this file would be
// dropped by the linker; it is built as an object library that the DLL links directly
// (guard/CMakeLists.txt, plugin/CMakeLists.txt).
#include "guard/block_refill.h"
#include "guard/combat_player.h"
#include "guard/damaged_setter.h"
#include "guard/script_names.h"
#include "scripts/script_factory.h"

namespace {
ScriptRegistrant<vantor_combat_player> Combat_Player_Factory(ScriptName::CombatPlayer, "");
ScriptRegistrant<vantor_block_refill> Block_Refill_Factory(ScriptName::BlockRefill, "");
ScriptRegistrant<DamagedSetter> Countdown_Factory(ScriptName::Countdown, "");
}  // namespace
