/*
 * Advances one animation state on the fixed step and writes its poses to the object's MotionPose.
 * Play picks the clip and shows time 0, then FixedUpdate moves the time on until the clip's
 * length, where the pose goes back to rest. Awake has to come first, since it loads the controller
 * and finds or adds the pose.
 */
#include "platform/ui/MotionClip.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace pelloran {

void MotionClip::VisitFields(FieldVisitor& v) {
  v.Field("controller", controller);
  v.Field("state", state);
  v.Field("childrenOnly", childrenOnly);
  v.Field("playOnEnable", playOnEnable);
  v.Field("playOnTextChange", playOnTextChange);
  v.Observe("playing", playing_);
  v.Observe("time", time_);
}

std::string MotionClip::CheckLoaded(const std::vector<std::string>&) const {
  return AnimationController::CheckState(controller, state);
}

void MotionClip::Awake() {
  std::string error;
  controller_ = AnimationController::Load(controller, &error);
  if (!controller_) Log::Error(error);
  pose_ = gameObject().GetComponent<MotionPose>();
  if (!pose_) pose_ = gameObject().AddComponent<MotionPose>();
  pose_->childrenOnly = childrenOnly;
  // The starting text is remembered so that it does not count as a change on the first step.
  if (const Text* text = OwnText()) lastText_ = text->text;
}

const Text* MotionClip::OwnText() {
  if (!text_) text_ = gameObject().GetComponent<Text>();
  return text_;
}

const AnimationState* MotionClip::Clip() const {
  if (!controller_) return nullptr;
  auto it = controller_->states.find(state);
  return it == controller_->states.end() ? nullptr : &it->second;
}

void MotionClip::OnEnable() {
  if (playOnEnable) Play();
}

void MotionClip::OnDisable() {
  playing_ = false;
  if (pose_) pose_->pose = {};
}

// The clip's first pose shows at once: an activated popup never draws a frame at full size first.
void MotionClip::Play() {
  playingClip_ = Clip();
  if (!playingClip_) return;
  playing_ = true;
  // FixedUpdate may have put an idle clip to sleep, so stepping has to be resumed here.
  Wake();
  Show(0);
}

void MotionClip::Show(float time) {
  time_ = time;
  if (pose_) pose_->pose = playingClip_->PoseAt(time);
}

void MotionClip::FixedUpdate(float stepSeconds) {
  // TextChanged runs before playing_ is tested, so a change during a play is noted and does not
  // start another play afterwards.
  if (playOnTextChange && TextChanged() && !playing_) Play();
  if (!playing_) {
    // Only a change of text is watched for; any other cue is a call to Play.
    if (!playOnTextChange) Sleep();
    return;
  }
  const float length = playingClip_->Length();
  // With a length of 0.5 and steps of 0.2, poses show at 0, 0.2 and 0.4, and the third step ends
  // the play.
  if (time_ + stepSeconds >= length) {
    playing_ = false;
    if (pose_) pose_->pose = {};
    time_ = length;
    return;
  }
  Show(time_ + stepSeconds);
}

bool MotionClip::TextChanged() {
  const Text* text = OwnText();
  if (!text || text->text == lastText_) return false;
  lastText_ = text->text;
  return true;
}

PELLORAN_REGISTER_COMPONENT(MotionClip)

}  // namespace pelloran
