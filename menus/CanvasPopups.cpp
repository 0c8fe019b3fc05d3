#include "menus/CanvasPopups.h"

#include "platform/core/Engine.h"

namespace pelloran {

void CanvasPopups::Awake() {
  Engine& engine = Engine::Get();
  if (engine.FindGameObjectsWithTag(kTag).size() >= 2) {
    engine.Destroy(&gameObject());
    return;
  }
  engine.DontDestroyOnLoad(&gameObject());
}

PELLORAN_REGISTER_COMPONENT(CanvasPopups)

}  // namespace pelloran
