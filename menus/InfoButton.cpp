/*
 * Opens the information popup first, then plays the tap clip on the popup object if it is found.
 */
#include "menus/InfoButton.h"

#include "menus/InfoPopup.h"
#include "menus/Popups.h"
#include "settings/EffectSound.h"

namespace pelloran {

void InfoButton::OpenInfoPopup() {
  InfoPopup::OpenPopup();
  if (GameObject* popup = Popups::Find(InfoPopup::kPopupName)) PlayEffectClip(*popup, "tap");
}

PELLORAN_REGISTER_COMPONENT(InfoButton)

}  // namespace pelloran
