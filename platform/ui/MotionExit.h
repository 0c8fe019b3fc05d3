#pragma once
#include <optional>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/time/DateTime.h"
#include "platform/ui/AnimationClip.h"

namespace pelloran {

// Plays one state of an animation controller as its object is hidden. The
// object is hidden at once, as the game sees it (its active flag, taps, finds,
// its components); only the renderer keeps drawing the hidden object, posed by
// the state, for the state's length on the clock: a popup shrinks away over its
// fading backdrop. With `childrenOnly` the object's own graphics keep their
// layout and only fade. Shown again, it is simply shown.
class MotionExit : public Component {
  PELLORAN_COMPONENT(MotionExit)
 public:
  std::string controller;
  std::string state;
  bool childrenOnly = false;

  // How to draw the hidden object now; none while it shows or once its exit has played.
  std::optional<TweenPose> Pose() const;
  // Ends an exit that is playing: the hidden object is gone from the picture at once.
  void Cut() { hiddenAt_.reset(); }

  void VisitFields(FieldVisitor& v) override;
  std::string CheckLoaded(const std::vector<std::string>& named) const override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  AnimationClip clip_;
  std::optional<DateTime> hiddenAt_;
};

}  // namespace pelloran
