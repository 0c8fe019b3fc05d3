#include "menus/TapFeedback.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/ui/AudioSource.h"
#include "settings/PopupSettings.h"
#include "settings/VolumeButton.h"

namespace pelloran {

void TapFeedback::VisitFields(FieldVisitor& v) {
  v.Field("pressScale", pressScale);
  v.Field("playSound", playSound);
  v.Observe("pulseStep", pulseStep_);
}

void TapFeedback::OnTap() {
  pulseStep_ = 1;
  auto* sound = gameObject().GetComponent<AudioSource>();
  if (!playSound || !sound || !VolumeButton::VolumeOn()) return;
  sound->SetVolume(PopupSettings::GetVolumeEffects());
  sound->Play();
}

// Half a sine wave down and up: the button is back at full size when the pulse ends.
void TapFeedback::FixedUpdate(float) {
  if (pulseStep_ == 0) return;
  const double phase = std::sin(std::numbers::pi * pulseStep_ / kPulseSteps);
  const float scale = 1.0f - (1.0f - pressScale) * static_cast<float>(phase);
  gameObject().rect.localScale = {scale, scale, 1};
  pulseStep_ = pulseStep_ == kPulseSteps ? 0 : pulseStep_ + 1;
}

// A button whose tap closed its popup comes back at rest.
void TapFeedback::OnDisable() {
  pulseStep_ = 0;
  gameObject().rect.localScale = {1, 1, 1};
}

PELLORAN_REGISTER_COMPONENT(TapFeedback)

}  // namespace pelloran
