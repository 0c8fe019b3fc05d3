/*
 * Derives an exit pose from the time passed since the object was disabled. OnDisable stamps the
 * time, OnEnable clears it, and Pose computes the result on demand without any update step.
 */
#include "platform/ui/MotionExit.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace pelloran {

void MotionExit::VisitFields(FieldVisitor& v) {
  v.Field("controller", controller);
  v.Field("state", state);
  v.Field("childrenOnly", childrenOnly);
  v.Observe("leaving", Pose().has_value());
}

std::string MotionExit::CheckLoaded(const std::vector<std::string>&) const {
  return AnimationController::CheckState(controller, state);
}

void MotionExit::Awake() { clip_ = AnimationClip::Load(controller, state); }

void MotionExit::OnEnable() { hiddenAt_.reset(); }

void MotionExit::OnDisable() {
  if (clip_) hiddenAt_ = Time::Now();
}

std::optional<TweenPose> MotionExit::Pose() const {
  if (!hiddenAt_ || !clip_ || gameObject().activeSelf()) return std::nullopt;
  const double since = Time::Now().SecondsSince(*hiddenAt_);
  // A clock that was set back gives a negative time, which counts as no exit.
  if (since < 0 || since >= clip_->Length()) return std::nullopt;
  return clip_->PoseAt(static_cast<float>(since));
}

PELLORAN_REGISTER_COMPONENT(MotionExit)

}  // namespace pelloran
