/*
 * Wipes all stored preferences through one static method, registered both as a tap handler and as
 * a callable.
 */
#include "menus/DebugButton.h"

#include "platform/core/Calls.h"
#include "platform/core/Handlers.h"
#include "platform/store/PrefsStore.h"

namespace pelloran {

void DebugButton::ClickButton() { Prefs::DeleteAll(); }

PELLORAN_REGISTER_COMPONENT(DebugButton)
PELLORAN_TAP_HANDLER(DebugButton, ClickButton)
PELLORAN_CALLABLE(DebugButton, ClickButton)

}  // namespace pelloran
