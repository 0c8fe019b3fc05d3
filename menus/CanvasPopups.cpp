#include "menus/CanvasPopups.h"

#include "menus/KeepFirstCopy.h"
#include "menus/Popups.h"
#include "shop/IAPManager.h"

namespace pelloran {

void CanvasPopups::Awake() {
  if (KeepFirstCopy(gameObject(), kTag)) Popups::AnimateOpenings(gameObject());
}

// The purchase manager exists from the first frame of the main scene and then starts the service.
void CanvasPopups::Start() { IAPManager::Instance()->IsInitialized(); }

PELLORAN_REGISTER_COMPONENT(CanvasPopups)

}  // namespace pelloran
