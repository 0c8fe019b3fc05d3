#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// Answers a tap on a button: it dips and springs back, and a soft tick plays at
// the effects volume while sound is on (the AudioSource on the same object).
class TapFeedback : public Component, public Tappable {
  PELLORAN_COMPONENT(TapFeedback)
 public:
  static constexpr float kPressSeconds = 0.16f;
  // How much smaller the button is at the bottom of its dip.
  static constexpr float kDepth = 0.1f;

  void VisitFields(FieldVisitor& v) override;
  void OnTap() override;
  void FixedUpdate(float stepSeconds) override;
  // A button whose popup closes on the tap comes back at rest next time.
  void OnDisable() override;

 private:
  void Rest();

  float pressTime_ = -1;  // below 0: at rest
  Vec3 restScale_{1, 1, 1};
};

}  // namespace pelloran
