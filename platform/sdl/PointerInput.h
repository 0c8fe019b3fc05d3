#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace pelloran {
class InputField;
class ScrollRect;
class Slider;
}  // namespace pelloran

namespace pelloran::sdl {

// One finger (or the mouse) on the canvas, in canvas units: a press and release
// on the same control taps it; a press that moves on a scroll view drags its
// content with the finger; a press on a slider sets its value along it; a tap on
// an input field focuses it, a tap anywhere else takes the focus away.
class PointerInput {
 public:
  // How far a finger moves before a press on a scroll view becomes a drag.
  static constexpr float kDragThreshold = 24;

  void Press(Vec2 point);
  void Move(Vec2 point);
  void Release(Vec2 point);

 private:
  void DragBy(Vec2 from, Vec2 to);
  void TapAt(Vec2 point);

  bool pressed_ = false;
  bool dragging_ = false;
  Vec2 pressedAt_{};
  Vec2 lastAt_{};
  Ref<GameObject> tapTarget_;
  Ref<ScrollRect> scroll_;
  Ref<Slider> slider_;
};

// The text entry that has the keyboard, if any.
InputField* FocusedField();
void Focus(InputField* field);
// Typed text goes to the focused field; backspace takes its last character away.
void TypeText(const std::string& text);
void Backspace();

}  // namespace pelloran::sdl
