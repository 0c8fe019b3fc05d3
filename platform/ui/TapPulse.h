#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// Answers a tap on its object with a short press: the object shrinks a little
// and springs back, advancing by fixed steps.
class TapPulse : public Component, public Tappable {
  PELLORAN_COMPONENT(TapPulse)
 public:
  static constexpr float kSeconds = 0.16f;
  static constexpr float kDepth = 0.12f;

  void VisitFields(FieldVisitor& v) override;
  void OnTap() override;
  void FixedUpdate(float stepSeconds) override;
  void OnDisable() override;

  // The scale factor this far into the press: 1 at both ends, 1 - kDepth halfway.
  static float ScaleAt(float seconds);

 private:
  void Apply(float factor);
  float elapsed_ = kSeconds;
  Vec3 rest_{1, 1, 1};
};

}  // namespace pelloran
