#pragma once

// Names of the scripts the refill guard attaches or looks for on a soldier. Names compare
// without regard to letter case.
namespace ScriptName {
constexpr const char* CombatPlayer = "vantor_combat_player";
constexpr const char* BlockRefill = "vantor_block_refill";
constexpr const char* Countdown = "DamagedSetter";
// The framework's own refill blocker; the plug-in only attaches it.
constexpr const char* FrameworkBlockRefill = "MDB_SSGM_Block_Refill";
}  // namespace ScriptName
