#include "shop/ShopPopupWrapper.h"

namespace pelloran {

// Opening the shop arrives with the coin shop.
void ShopPopupWrapper::ShowPopup() {}

}  // namespace pelloran
