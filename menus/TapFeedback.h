#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// A button's answer to a tap: it dips to `pressScale` and springs back over a few fixed
// steps, and plays the AudioSource on its object at the effects volume when sound is on
// (unless `playSound` is off: a box's own sound belongs to its opening, not to every tap).
class TapFeedback : public Component, public Tappable {
  PELLORAN_COMPONENT(TapFeedback)
 public:
  static constexpr int kPulseSteps = 8;  // 0.16 s
  float pressScale = 0.9f;
  bool playSound = true;

  void VisitFields(FieldVisitor& v) override;
  void OnTap() override;
  void FixedUpdate(float stepSeconds) override;
  void OnDisable() override;

 private:
  int pulseStep_ = 0;  // 0 at rest
};

}  // namespace pelloran
