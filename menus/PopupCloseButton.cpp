/*
 * Climbs to the ancestor directly under the popup canvas and closes it by name; outside that
 * canvas nothing is closed.
 */
#include "menus/PopupCloseButton.h"

#include "menus/Popups.h"
#include "platform/core/GameObject.h"

namespace pelloran {

void PopupCloseButton::OnTap() {
  GameObject* popup = &gameObject();
  while (popup->parent() && popup->parent()->name != Popups::kCanvasName) popup = popup->parent();
  if (popup->parent()) Popups::Close(popup->name);
}

PELLORAN_REGISTER_COMPONENT(PopupCloseButton)

}  // namespace pelloran
