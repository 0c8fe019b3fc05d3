#include "shop/NoCoinsWrapper.h"

namespace pelloran {

// Opening the no-coins popup arrives with the coin shop.
void NoCoinsWrapper::ShowPopup() {}

}  // namespace pelloran
