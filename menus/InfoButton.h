#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The info button of a scene: shows the information page of the current scene.
class InfoButton : public Component, public Tappable {
  PELLORAN_COMPONENT(InfoButton)
 public:
  void VisitFields(FieldVisitor&) override {}
  void OnTap() override { OpenInfoPopup(); }
  void OpenInfoPopup();
};

}  // namespace pelloran
