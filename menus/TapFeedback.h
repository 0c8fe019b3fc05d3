#pragma once
#include <memory>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/AnimationController.h"

namespace pelloran {

// Every pressable control's answer to a tap: it squashes and springs back by the
// scale keys of one state of an animation controller (content/animations/press.json),
// laid on the scale the control rests at, on the fixed step. It also plays the
// AudioSource on its object at the effects volume when sound is on: that source is
// the control's tap sound, and a control without one stays silent. `playSound` off
// keeps the source for other work (a box's opening sound is its own).
class TapFeedback : public Component, public Tappable {
  PELLORAN_COMPONENT(TapFeedback)
 public:
  static constexpr bool kPresentationOnly = true;
  std::string controller = "press";
  std::string state = "Press";
  bool playSound = true;

  void VisitFields(FieldVisitor& v) override;
  std::string CheckLoaded(const std::vector<std::string>& named) const override;
  void Awake() override;
  void OnTap() override;
  void FixedUpdate(float stepSeconds) override;
  void OnDisable() override;

  bool pressing() const { return elapsed_ >= 0; }

 private:
  void Apply(Vec2 factor);
  void PlaySound();

  std::shared_ptr<const AnimationController> controller_;
  const AnimationState* clip_ = nullptr;
  float elapsed_ = -1;  // below 0 at rest
  Vec3 rest_{1, 1, 1};
};

}  // namespace pelloran
