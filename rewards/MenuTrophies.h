#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The trophy button of the main menu.
class MenuTrophies : public Component {
  PELLORAN_COMPONENT(MenuTrophies)
 public:
  void OpenTrophiesPopup();
};

}  // namespace pelloran
