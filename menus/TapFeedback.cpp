/*
 * Runs a press animation on a control by changing its rect's scale. OnTap stores the resting scale
 * in rest_, sets elapsed_ to 0 and wakes the component; FixedUpdate then advances elapsed_ and
 * applies the clip's pose until the clip ends. elapsed_ is also the state flag: 0 or more means
 * pressing, -1 means at rest.
 */
#include "menus/TapFeedback.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/AudioSource.h"
#include "settings/PopupSettings.h"
#include "settings/VolumeButton.h"

namespace pelloran {

void TapFeedback::VisitFields(FieldVisitor& v) {
  v.Field("controller", controller);
  v.Field("state", state);
  v.Field("playSound", playSound);
  v.Observe("pressing", pressing());
  v.Observe("pressSeconds", pressing() ? elapsed_ : 0.0f);
}

std::string TapFeedback::CheckLoaded(const std::vector<std::string>&) const {
  return AnimationController::CheckState(controller, state);
}

void TapFeedback::Awake() {
  std::string error;
  controller_ = AnimationController::Load(controller, &error);
  if (!controller_) {
    Log::Error(error);
    return;
  }
  // clip_ points into the map that controller_ owns, so controller_ must stay held as long as
  // clip_ is used.
  if (auto it = controller_->states.find(state); it != controller_->states.end()) clip_ = &it->second;
}

// A second tap during the press starts it again from the scale at rest.
void TapFeedback::OnTap() {
  // During a press localScale holds an animated value; storing that as rest_ would leave the
  // control at the wrong size afterwards.
  if (!pressing()) rest_ = gameObject().rect.localScale;
  elapsed_ = 0;
  Wake();
  PlaySound();
}

void TapFeedback::PlaySound() {
  if (!playSound || !VolumeButton::VolumeOn()) return;
  auto* sound = gameObject().GetComponent<AudioSource>();
  if (!sound) return;
  sound->SetVolume(PopupSettings::GetVolumeEffects());
  sound->Play();
}

void TapFeedback::FixedUpdate(float stepSeconds) {
  if (!pressing()) {
    Sleep();
    return;
  }
  elapsed_ += stepSeconds;
  // With no clip, the first step ends the press and only the sound answers the tap.
  if (!clip_ || elapsed_ >= clip_->Length()) {
    Apply({1, 1});
    elapsed_ = -1;
    return;
  }
  Apply(clip_->PoseAt(elapsed_).scale);
}

// A control whose tap closed its popup comes back at rest.
void TapFeedback::OnDisable() {
  if (pressing()) Apply({1, 1});
  elapsed_ = -1;
}

void TapFeedback::Apply(Vec2 factor) {
  gameObject().rect.localScale = {rest_.x * factor.x, rest_.y * factor.y, rest_.z};
}

PELLORAN_REGISTER_COMPONENT(TapFeedback)

}  // namespace pelloran
