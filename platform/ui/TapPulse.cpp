#include "platform/ui/TapPulse.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace pelloran {

void TapPulse::VisitFields(FieldVisitor& v) { v.Observe("pressSeconds", elapsed_ < kSeconds ? elapsed_ : 0.0f); }

float TapPulse::ScaleAt(float seconds) {
  const float t = std::clamp(seconds / kSeconds, 0.0f, 1.0f);
  return 1.0f - kDepth * std::sin(t * 3.14159265f);
}

// A second tap during the press starts it again from the scale at rest.
void TapPulse::OnTap() {
  if (elapsed_ >= kSeconds) rest_ = gameObject().rect.localScale;
  elapsed_ = 0;
}

void TapPulse::FixedUpdate(float stepSeconds) {
  if (elapsed_ >= kSeconds) return;
  elapsed_ = std::min(kSeconds, elapsed_ + stepSeconds);
  Apply(ScaleAt(elapsed_));
}

// A popup closed by the tap keeps no half-pressed button.
void TapPulse::OnDisable() {
  if (elapsed_ < kSeconds) Apply(1);
  elapsed_ = kSeconds;
}

void TapPulse::Apply(float factor) { gameObject().rect.localScale = {rest_.x * factor, rest_.y * factor, rest_.z}; }

PELLORAN_REGISTER_COMPONENT(TapPulse)

}  // namespace pelloran
