#pragma once
#include <string>

#include "board/GameBoxBase.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/MotionPose.h"

namespace pelloran {

// A box whose prize is part of a win pulses through the start delay, from the
// moment the win is found until its coins fly: it plays a looping state of an
// animation controller as the box's drawn pose. It only watches the box.
class WinPulse : public Component {
  PELLORAN_COMPONENT(WinPulse)
 public:
  static constexpr bool kPresentationOnly = true;
  std::string controller;
  std::string state;

  void VisitFields(FieldVisitor& v) override;
  std::string CheckLoaded(const std::vector<std::string>& named) const override;
  void Awake() override;
  void FixedUpdate(float stepSeconds) override;

 private:
  GameBoxBase* box_ = nullptr;
  MotionPose* pose_ = nullptr;
  AnimationClip clip_;
  float time_ = -1;  // below 0 while the box waits for no win
};

}  // namespace pelloran
