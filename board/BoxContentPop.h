#pragma once
#include "board/GameBoxBase.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/MotionClip.h"

namespace pelloran {

// A box's content pops in with a small overshoot when the puff gives way to it
// (its face turns visible while the box stays open): it plays the box's motion
// clip. It only watches the box; the box's states and timings are its own.
class BoxContentPop : public Component {
  PELLORAN_COMPONENT(BoxContentPop)
 public:
  Ref<MotionClip> clip;  // the clip on this object when the scene names none

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void Update(float frameSeconds) override;

 private:
  GameBoxBase* box_ = nullptr;
  const Image* face_ = nullptr;  // the box's face: components stay as long as their object
  bool faceShown_ = true;
};

}  // namespace pelloran
