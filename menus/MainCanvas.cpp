/*
 * With two or more tagged copies the first listed is destroyed; this object is marked persistent
 * either way.
 */
#include "menus/MainCanvas.h"

#include "platform/core/Engine.h"

namespace pelloran {

void MainCanvas::Awake() {
  Engine& engine = Engine::Get();
  const auto copies = engine.FindGameObjectsWithTag(kTag);
  if (copies.size() >= 2) engine.Destroy(copies.front());
  engine.DontDestroyOnLoad(&gameObject());
}

PELLORAN_REGISTER_COMPONENT(MainCanvas)

}  // namespace pelloran
