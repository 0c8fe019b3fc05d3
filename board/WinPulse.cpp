/*
 * Plays a clip as the box's pose while the box is in one of the two coin phases, and otherwise
 * sleeps until the box changes state. Awake gathers box, pose and clip and registers with the box;
 * time_ is the position in the clip, or -1 while nothing plays.
 */
#include "board/WinPulse.h"

#include "platform/core/GameObject.h"

namespace pelloran {

void WinPulse::VisitFields(FieldVisitor& v) {
  v.Field("controller", controller);
  v.Field("state", state);
  v.Observe("pulsing", time_ >= 0);
}

std::string WinPulse::CheckLoaded(const std::vector<std::string>&) const {
  return AnimationController::CheckState(controller, state);
}

void WinPulse::Awake() {
  box_ = gameObject().GetComponent<GameBoxBase>();
  if (box_) box_->WatchState(*this);
  pose_ = gameObject().GetComponent<MotionPose>();
  if (!pose_) pose_ = gameObject().AddComponent<MotionPose>();
  clip_ = AnimationClip::Load(controller, state);
}

void WinPulse::FixedUpdate(float stepSeconds) {
  using State = GameBoxBase::State;
  const bool won = box_ && (box_->state == State::CoinAnimationPhase0 || box_->state == State::CoinAnimationPhase1);
  if (!won || !clip_) {
    // Clears the pose once after a pulse, since time_ then drops to -1.
    if (time_ >= 0) pose_->pose = {};
    time_ = -1;
    // Only a won box pulses, and the box wakes the pulse at each change of its state.
    if (box_) Sleep();
    return;
  }
  // The first step of a win shows the clip at 0, so each pulse starts from its beginning.
  time_ = time_ < 0 ? 0 : time_ + stepSeconds;
  pose_->pose = clip_->PoseAt(time_);
}

PELLORAN_REGISTER_COMPONENT(WinPulse)

}  // namespace pelloran
