#include "menus/InfoButton.h"

#include "menus/InfoPopup.h"

namespace pelloran {

void InfoButton::OpenInfoPopup() { InfoPopup::OpenPopup(); }

PELLORAN_REGISTER_COMPONENT(InfoButton)

}  // namespace pelloran
