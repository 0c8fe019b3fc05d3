#pragma once
#include <string>

#include "platform/core/GameObject.h"

namespace pelloran {

// Every dialog is a direct child of the active popup canvas "CanvasPopups", shown by activating
// it (in front of the others, but beneath the terms while they are open) and hidden by
// deactivating it. Opening returns the popup so that its class runs its own refresh right after:
// a popup that starts inactive creates its components on the first activation, so their caching
// has run by then.
class Popups {
 public:
  static constexpr const char* kCanvasName = "CanvasPopups";

  // The popup, active or not; null (with a warning) when the canvas or the popup is missing.
  static GameObject* Find(const std::string& name);
  static GameObject* Open(const std::string& name);
  static void Close(const std::string& name);
  // Hides every popup of the canvas at once, without their exit motion (a picture of a scene by itself).
  static void CloseAll();
  // Every popup on the canvas grows in over its dimmed backdrop when it opens and shrinks away when it closes.
  static void AnimateOpenings(GameObject& canvas);
};

}  // namespace pelloran
