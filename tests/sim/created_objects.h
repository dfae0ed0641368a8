#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "tests/sim/game_object.h"

// Game objects that the simulated host creates during play. Each one is announced to the
// object-create hooks registered with the extension library in use once it is set up, as
// the library announces every object the host creates.
namespace sim {

class ExtensionLibrary;
struct CommandTableRecord;

class CreatedObjects {
 public:
  static CreatedObjects& Instance();

  // The library whose hooks hear of new objects; none while null.
  void Announce_To(const ExtensionLibrary* library) { library_ = library; }

  // A new object, set up by setup (kind, player, scripts it carries from the start), then
  // announced. It lives until Clear().
  GameObjectRecord& Create(const std::function<void(GameObjectRecord&)>& setup = {});
  // A soldier that a player controls, with that player's data.
  GameObjectRecord& Create_Player_Soldier(PlayerDataRecord* player);

  // The host removes every object it created: their scripts are detached and destroyed by
  // the script host, then the objects go.
  void Clear();

 private:
  CreatedObjects() = default;
  const ExtensionLibrary* library_ = nullptr;
  std::vector<std::unique_ptr<GameObjectRecord>> objects_;
};

// Host commands on objects: Get_Object_ID (word 27), and Is_Player_Soldier (word 70), which
// answers in its low byte only; the upper bytes carry a pattern that a reader of the whole
// word would take for true.
namespace object_word {
constexpr uint32_t Get_Object_ID = 27, Is_Player_Soldier = 70;
}
void Install_Object_Commands(CommandTableRecord& table);

}  // namespace sim
