#include "menus/Popups.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace pelloran {

GameObject* Popups::Find(const std::string& name) {
  GameObject* canvas = Engine::Get().Find(kCanvasName);
  if (!canvas) {
    Log::Warning(std::string("no active ") + kCanvasName + " to hold the popup \"" + name + "\"");
    return nullptr;
  }
  GameObject* popup = canvas->FindChild(name);
  if (!popup) Log::Warning("no popup \"" + name + "\" on " + kCanvasName);
  return popup;
}

// The popup opened last shows over the others: a notice over the collection that asked for it.
GameObject* Popups::Open(const std::string& name) {
  GameObject* popup = Find(name);
  if (!popup) return nullptr;
  // A popup opened from another one shows over it.
  popup->SetAsLastSibling();
  popup->SetActive(true);
  return popup;
}

void Popups::Close(const std::string& name) {
  if (GameObject* popup = Find(name)) popup->SetActive(false);
}

}  // namespace pelloran
