#pragma once
#include "platform/core/GameObject.h"

namespace pelloran::sdl {

// The control a phone's back key taps: the close control of the top-most open
// popup (the last active child of "CanvasPopups"): an active descendant whose tap
// handler ends in "Close", "CloseClick" or "ClosePopup", or that carries a tappable
// component whose type ends in "CloseButton". Null when no popup is open or the
// top-most one cannot be closed.
GameObject* BackKeyTarget();
// Taps it; false when there is nothing to close.
bool PressBackKey();

}  // namespace pelloran::sdl
