/*
 * Counts the objects with the tag, this one included, so two or more mean an earlier copy lives.
 */
#include "menus/KeepFirstCopy.h"

#include "platform/core/Engine.h"

namespace pelloran {

bool KeepFirstCopy(GameObject& object, const std::string& tag) {
  Engine& engine = Engine::Get();
  if (engine.FindGameObjectsWithTag(tag).size() >= 2) {
    engine.Destroy(&object);
    return false;
  }
  engine.DontDestroyOnLoad(&object);
  return true;
}

}  // namespace pelloran
