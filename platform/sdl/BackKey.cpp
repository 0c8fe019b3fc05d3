/*
 * Finds the object the back key taps by walking the object tree, then taps it through the engine.
 * Popups are tried from the last child back, and only the first active one is searched. If that
 * one has no close control the search ends there, so the key does not reach a popup beneath it.
 */
#include "platform/sdl/BackKey.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/core/Engine.h"

namespace pelloran::sdl {
namespace {

bool EndsWith(std::string_view text, std::string_view ending) {
  return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

bool ClosesPopup(const std::string& handler) {
  // Case-sensitive endings: "OnCloseClick" matches, "CloseAll" does not.
  constexpr std::array<std::string_view, 3> kEndings{"Close", "CloseClick", "ClosePopup"};
  return std::any_of(kEndings.begin(), kEndings.end(), [&](std::string_view e) { return EndsWith(handler, e); });
}

// A bound handler that closes, or a tappable component made to close (PopupCloseButton).
bool IsCloseControl(const GameObject& object) {
  if (ClosesPopup(object.tapHandler)) return true;
  return std::any_of(object.components().begin(), object.components().end(), [](const auto& c) {
    return c->enabled() && dynamic_cast<const Tappable*>(c.get()) && EndsWith(c->TypeName(), "CloseButton");
  });
}

GameObject* CloseControl(GameObject& object) {
  // An inactive object rules out its whole subtree. Otherwise a parent wins over its children, and
  // an earlier child's subtree over a later one's.
  if (!object.activeSelf()) return nullptr;
  if (IsCloseControl(object)) return &object;
  for (const auto& child : object.children())
    if (GameObject* found = CloseControl(*child)) return found;
  return nullptr;
}

}  // namespace

GameObject* BackKeyTarget() {
  GameObject* popups = Engine::Get().Find("CanvasPopups");
  if (!popups) return nullptr;
  // The test comes before the decrement, so the unsigned index stops at 0 and an empty container
  // is skipped.
  for (size_t i = popups->childCount(); i-- > 0;)
    if (GameObject* popup = popups->GetChild(i); popup->activeSelf()) return CloseControl(*popup);
  return nullptr;
}

bool PressBackKey() {
  GameObject* target = BackKeyTarget();
  return target && Engine::Get().Tap(*target);
}

}  // namespace pelloran::sdl
