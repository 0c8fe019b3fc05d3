#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// On every game scene: a game scene started by itself brings the main scene up,
// because the persistent canvases only come with the main scene.
class LodMainSceneWhenDebug : public Component {
  PELLORAN_COMPONENT(LodMainSceneWhenDebug)
 public:
  void Start() override;
};

}  // namespace pelloran
