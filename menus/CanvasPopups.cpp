#include "menus/CanvasPopups.h"

#include "menus/Popups.h"
#include "platform/core/Engine.h"
#include "shop/IAPManager.h"

namespace pelloran {

void CanvasPopups::Awake() {
  Engine& engine = Engine::Get();
  if (engine.FindGameObjectsWithTag(kTag).size() >= 2) {
    engine.Destroy(&gameObject());
    return;
  }
  engine.DontDestroyOnLoad(&gameObject());
  Popups::AnimateOpenings(gameObject());
}

// The purchase manager exists from the first frame of the main scene and then starts the service.
void CanvasPopups::Start() { IAPManager::Instance()->IsInitialized(); }

PELLORAN_REGISTER_COMPONENT(CanvasPopups)

}  // namespace pelloran
