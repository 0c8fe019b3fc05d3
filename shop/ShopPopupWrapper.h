#pragma once

namespace pelloran {

// The coin shop popup.
class ShopPopupWrapper {
 public:
  static void ShowPopup();
};

}  // namespace pelloran
