/*
 * Loads the main scene at start when no object named "CanvasMainMenu" can be found.
 */
#include "menus/LodMainSceneWhenDebug.h"

#include "platform/core/Engine.h"

namespace pelloran {

void LodMainSceneWhenDebug::Start() {
  if (!Engine::Get().Find("CanvasMainMenu")) Engine::Get().LoadScene("MainScene");
}

PELLORAN_REGISTER_COMPONENT(LodMainSceneWhenDebug)

}  // namespace pelloran
