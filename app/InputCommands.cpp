// A finger's input: tap, touch, drag, text, slide.
#include <nlohmann/json.hpp>

#include "app/DriverCommands.h"
#include "platform/core/Engine.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace pelloran {
namespace {

// An object matches by its own tapHandler text or through a Tappable component whose type name
// plus ".OnTap" equals the handler. Parents are collected before their children.
void CollectBound(GameObject& object, const std::string& handler, std::vector<GameObject*>& found) {
  // Returning here skips the whole subtree, so an active child under an inactive parent is not
  // found either.
  if (!object.activeSelf()) return;
  if (object.tapHandler == handler) found.push_back(&object);
  for (const auto& component : object.components())
    if (dynamic_cast<Tappable*>(component.get()) && handler == std::string(component->TypeName()) + ".OnTap")
      found.push_back(&object);
  for (const auto& child : object.children()) CollectBound(*child, handler, found);
}

// Exactly one match is required: none or several is refused with a message, so a request never
// taps an arbitrary one of several candidates.
GameObject& BoundObject(const std::string& handler) {
  std::vector<GameObject*> bound;
  for (GameObject* root : Engine::Get().Roots()) CollectBound(*root, handler, bound);
  if (bound.empty()) throw RequestError{"no active object is bound to \"" + handler + "\""};
  if (bound.size() > 1)
    throw RequestError{std::to_string(bound.size()) + " active objects are bound to \"" + handler + "\""};
  return *bound.front();
}

Json Tap(Driver&, const Json& request) {
  // "path" wins when both keys are present; "handler" is read, and required, only without it.
  GameObject& target = request.contains("path") ? ObjectAt(request) : BoundObject(NeedText(request, "handler"));
  std::string error;
  if (!Engine::Get().Tap(target, &error)) throw RequestError{error};
  return Ok({{"path", target.Path()}});
}

Json Touch(Driver&, const Json& request) {
  const Vec2 at = NeedPoint(request, "at");
  GameObject* hit = HitTest(at);
  // Touching an empty spot is a normal answer with a null path, not an error.
  if (!hit) return Ok({{"path", nullptr}});
  Engine::Get().Tap(*hit);
  return Ok({{"path", hit->Path()}});
}

Json Drag(Driver&, const Json& request) {
  auto& scroll = ComponentAt<ScrollRect>(request, "scroll view");
  // The position is checked before DragBegin, so a malformed request throws without leaving a drag
  // begun but not ended.
  const Vec2 position = NeedPoint(request, "position");
  Engine::Get().DragBegin(scroll.gameObject());
  scroll.normalizedPosition = position;
  Engine::Get().DragEnd(scroll.gameObject());
  return Ok();
}

Json Text(Driver&, const Json& request) {
  auto& field = ComponentAt<InputField>(request, "input field");
  field.SetText(NeedText(request, "value"));
  // The text is read back from the field, so the answer shows what the field holds after SetText
  // rather than echoing the request.
  return Ok({{"text", field.text()}});
}

Json Slide(Driver&, const Json& request) {
  auto& slider = ComponentAt<Slider>(request, "slider");
  // This check comes before SetValue, so a slider that takes no input keeps its value.
  if (!slider.interactable) throw RequestError{"the slider does not take input"};
  slider.SetValue(NeedFloat(request, "value"));
  return Ok({{"value", slider.value()}});
}

}  // namespace

PELLORAN_DRIVER_COMMAND("tap", Tap)
PELLORAN_DRIVER_COMMAND("touch", Touch)
PELLORAN_DRIVER_COMMAND("drag", Drag)
PELLORAN_DRIVER_COMMAND("text", Text)
PELLORAN_DRIVER_COMMAND("slide", Slide)

}  // namespace pelloran
