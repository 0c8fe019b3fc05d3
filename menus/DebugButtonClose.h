#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// Closes the debug window; nothing opens it again.
class DebugButtonClose : public Component, public Tappable {
  PELLORAN_COMPONENT(DebugButtonClose)
 public:
  static constexpr const char* kPopupName = "DebugWindow";
  void OnTap() override;
};

}  // namespace pelloran
