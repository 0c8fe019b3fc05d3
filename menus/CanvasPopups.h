#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The popup canvas (tag "CanvasPopups") that holds every dialog, kept across
// scene loads. A copy that arrives while one exists removes itself, so open
// popups and their cached references stay with the first canvas.
class CanvasPopups : public Component {
  PELLORAN_COMPONENT(CanvasPopups)
 public:
  static constexpr const char* kTag = "CanvasPopups";
  void Awake() override;
  void Start() override;
};

}  // namespace pelloran
