#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// A control of the level-up popup that leaves it for the profile. The popup is
// closed directly, so the ray effect keeps its turning flag for the next opening.
class UnlockedItem : public Component, public Tappable {
  PELLORAN_COMPONENT(UnlockedItem)
 public:
  void OnTap() override;
};

}  // namespace pelloran
