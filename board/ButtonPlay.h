#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The spin button: a paid opening of a closed box chosen at random.
class ButtonPlay : public Component, public Tappable {
  PELLORAN_COMPONENT(ButtonPlay)
 public:
  void OnTap() override;
};

}  // namespace pelloran
