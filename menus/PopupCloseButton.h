#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The close button of a popup whose own class does not exist yet: closes the
// popup it sits in.
class PopupCloseButton : public Component, public Tappable {
  PELLORAN_COMPONENT(PopupCloseButton)
 public:
  void OnTap() override;
};

}  // namespace pelloran
