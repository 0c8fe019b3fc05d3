/*
 * Turns one pointer's press, moves and release into taps, scroll drags and slider changes, and
 * routes keyboard text to the focused field. The press settles what the gesture can act on; the
 * moves and the release then work with those remembered targets. An interactable slider takes
 * precedence over a scroll view, and a release after a drag or on such a slider neither taps nor
 * changes the focus. Focus is a flag on the fields themselves, found by walking every root.
 */
#include "platform/sdl/PointerInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiLayout.h"

namespace pelloran::sdl {
namespace {

template <class T>
T* InSelfOrAncestors(GameObject* object) {
  // A disabled component does not end the search: an enabled one further up is still found.
  for (GameObject* o = object; o; o = o->parent())
    if (auto* found = o->GetComponent<T>(); found && found->enabled()) return found;
  return nullptr;
}

// A move of the finger in the units of the scroll view's viewport.
Vec2 ViewportDelta(const ScrollRect& scroll, Vec2 from, Vec2 to) {
  const GameObject* content = scroll.content.get();
  const GameObject& viewport = content && content->parent() ? *content->parent() : scroll.gameObject();
  const Affine toCanvas = PlacementOf(viewport).toCanvas;
  if (!toCanvas.Invertible()) return {};
  const Affine toLocal = toCanvas.Inverse();
  // Subtracting two mapped points cancels the offset and leaves the scale: in a viewport drawn at
  // twice its size, 30 canvas units become 15.
  const Vec2 a = toLocal.Apply(from), b = toLocal.Apply(to);
  return {b.x - a.x, b.y - a.y};
}

void ForEachField(GameObject& object, const std::function<void(InputField&)>& visit) {
  if (auto* field = object.GetComponent<InputField>()) visit(*field);
  for (const auto& child : object.children()) ForEachField(*child, visit);
}

}  // namespace

void PointerInput::Press(Vec2 point) {
  pressed_ = true;
  dragging_ = false;
  pressedAt_ = lastAt_ = point;
  GameObject* under = TopMostUnder(point);
  tapTarget_ = HitTest(point);
  scroll_ = InSelfOrAncestors<ScrollRect>(under);
  slider_ = nullptr;
  if (auto* slider = InSelfOrAncestors<Slider>(under); slider && slider->interactable) {
    slider_ = slider;
    slider->SetValue(SliderValueAt(*slider, point));
  }
}

void PointerInput::Move(Vec2 point) {
  if (!pressed_) return;
  if (Slider* slider = slider_.get()) {
    slider->SetValue(SliderValueAt(*slider, point));
    return;
  }
  ScrollRect* scroll = scroll_.get();
  if (!scroll) return;
  // lastAt_ stays at the press point until the threshold is passed, so the first drag step covers
  // the whole distance. After a press at y 100, a move to 120 does nothing and one to 130 drags by
  // 30.
  if (!dragging_ && std::hypot(point.x - pressedAt_.x, point.y - pressedAt_.y) < kDragThreshold) return;
  if (!dragging_) {
    dragging_ = true;
    Engine::Get().DragBegin(scroll->gameObject());
  }
  DragBy(lastAt_, point);
  lastAt_ = point;
}

void PointerInput::DragBy(Vec2 from, Vec2 to) {
  ScrollRect* scroll = scroll_.get();
  if (!scroll) return;
  const Vec2 change = ScrollDeltaToNormalized(*scroll, ViewportDelta(*scroll, from, to));
  scroll->normalizedPosition = {std::clamp(scroll->normalizedPosition.x + change.x, 0.0f, 1.0f),
                                std::clamp(scroll->normalizedPosition.y + change.y, 0.0f, 1.0f)};
  PlaceScrollContent(*scroll);
}

void PointerInput::Release(Vec2 point) {
  if (!pressed_) return;
  pressed_ = false;
  if (dragging_) {
    dragging_ = false;
    if (ScrollRect* scroll = scroll_.get()) Engine::Get().DragEnd(scroll->gameObject());
    return;
  }
  if (!slider_) TapAt(point);
}

void PointerInput::TapAt(Vec2 point) {
  // This runs even when no control is tapped; outside every field it passes null, which clears the
  // focus.
  Focus(InSelfOrAncestors<InputField>(TopMostUnder(point)));
  GameObject* target = tapTarget_.get();
  // The press and the release must hit the same object, so sliding off a control cancels the tap.
  if (!target || HitTest(point) != target) return;
  Log::Info("tap on " + target->Path());
  Engine::Get().Tap(*target);
}

InputField* FocusedField() {
  InputField* focused = nullptr;
  for (GameObject* root : Engine::Get().Roots())
    ForEachField(*root, [&](InputField& field) {
      if (field.focused && field.IsActiveAndEnabled() && !focused) focused = &field;
    });
  return focused;
}

void Focus(InputField* field) {
  for (GameObject* root : Engine::Get().Roots())
    ForEachField(*root, [&](InputField& each) { each.focused = &each == field; });
}

void TypeText(const std::string& text) {
  if (InputField* field = FocusedField()) field->SetText(field->text() + text);
}

void Backspace() {
  InputField* field = FocusedField();
  if (!field || field->text().empty()) return;
  // Counting characters, not bytes, removes a multibyte character whole: "né" is three bytes and
  // becomes "n".
  field->SetText(Utf8Prefix(field->text(), Utf8Length(field->text()) - 1));
}

}  // namespace pelloran::sdl
