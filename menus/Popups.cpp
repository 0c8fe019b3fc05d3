#include "menus/Popups.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/MotionClip.h"
#include "platform/ui/MotionExit.h"
#include "settings/GTC.h"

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

namespace {
// The terms stay over every other popup while they are open: what a load opens with them (the
// day's bonus, a game's information, a level-up) waits beneath until the player has answered them.
void KeepTermsInFront(GameObject& canvas) {
  GameObject* terms = canvas.FindChild(GTC::kPopupName);
  if (terms && terms->activeSelf()) terms->SetAsLastSibling();
}
}  // namespace

// The popup opened last shows over the others: a notice over the collection that asked for it.
GameObject* Popups::Open(const std::string& name) {
  GameObject* popup = Find(name);
  if (!popup) return nullptr;
  // A popup opened from another one shows over it.
  popup->SetAsLastSibling();
  popup->SetActive(true);
  KeepTermsInFront(*popup->parent());
  return popup;
}

void Popups::Close(const std::string& name) {
  if (GameObject* popup = Find(name)) popup->SetActive(false);
}

void Popups::CloseAll() {
  GameObject* canvas = Engine::Get().FindByPath(kCanvasName);
  if (!canvas) return;
  for (const auto& popup : canvas->children()) {
    popup->SetActive(false);
    if (auto* exit = popup->GetComponent<MotionExit>()) exit->Cut();
  }
}

// Presentation only: the popup is active at once and hidden at once, as the game sees it; its
// dialog is drawn growing in, and shrinking away once it is closed.
void Popups::AnimateOpenings(GameObject& canvas) {
  for (const auto& popup : canvas.children()) {
    if (popup->GetComponent<MotionClip>()) continue;
    // The pose is there from the start: a popup's first opening changes no component list.
    popup->AddComponent(std::make_unique<MotionPose>());
    auto clip = std::make_unique<MotionClip>();
    clip->controller = "popup";
    clip->state = "Open";
    clip->childrenOnly = true;
    clip->playOnEnable = true;
    popup->AddComponent(std::move(clip));
    auto exit = std::make_unique<MotionExit>();
    exit->controller = "popup";
    exit->state = "Close";
    exit->childrenOnly = true;
    popup->AddComponent(std::move(exit));
  }
}

}  // namespace pelloran
