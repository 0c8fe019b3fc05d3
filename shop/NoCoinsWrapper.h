#pragma once

namespace pelloran {

// The popup that offers the shop when a spin cannot be paid.
class NoCoinsWrapper {
 public:
  static void ShowPopup();
};

}  // namespace pelloran
