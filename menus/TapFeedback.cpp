#include "menus/TapFeedback.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/ui/AudioSource.h"
#include "settings/PopupSettings.h"
#include "settings/VolumeButton.h"

namespace pelloran {

void TapFeedback::VisitFields(FieldVisitor& v) { v.Observe("pressTime", pressTime_); }

void TapFeedback::OnTap() {
  if (pressTime_ < 0) restScale_ = gameObject().rect.localScale;
  pressTime_ = 0;
  auto* tick = gameObject().GetComponent<AudioSource>();
  if (tick && VolumeButton::VolumeOn()) {
    tick->SetVolume(PopupSettings::GetVolumeEffects());
    tick->Play();
  }
}

void TapFeedback::FixedUpdate(float stepSeconds) {
  if (pressTime_ < 0) return;
  pressTime_ += stepSeconds;
  if (pressTime_ >= kPressSeconds) return Rest();
  const float dip = 1.0f - kDepth * std::sin(std::numbers::pi_v<float> * pressTime_ / kPressSeconds);
  gameObject().rect.localScale = restScale_ * dip;
}

void TapFeedback::OnDisable() {
  if (pressTime_ >= 0) Rest();
}

void TapFeedback::Rest() {
  pressTime_ = -1;
  gameObject().rect.localScale = restScale_;
}

PELLORAN_REGISTER_COMPONENT(TapFeedback)

}  // namespace pelloran
