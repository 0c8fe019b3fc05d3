#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/AnimationController.h"

namespace pelloran {

// A pose that motion components lay on their object for drawing only: its
// children are scaled about the object's pivot and the whole object fades.
// With `childrenOnly` the object's own graphics keep their layout, so a popup's
// full-screen backdrop stays in place while the dialog on it grows. The
// object's rectangle, and so every tap and layout, stays as laid out. An alpha
// above 1 gives back what the object's own colours have faded.
class MotionPose : public Component {
  PELLORAN_COMPONENT(MotionPose)
 public:
  TweenPose pose;
  bool childrenOnly = false;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace pelloran
