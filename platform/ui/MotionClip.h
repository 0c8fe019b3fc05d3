#pragma once
#include <memory>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/AnimationController.h"
#include "platform/ui/MotionPose.h"

namespace pelloran {

class Text;

// Plays one state's tweens of an animation controller once, on the fixed step,
// as the object's MotionPose (drawing only; the object's layout and taps stay
// put). Its cue is the object's activation (a popup growing in), a change of
// the object's text (a counter pulsing as it counts) or a call to Play.
class MotionClip : public Component {
  PELLORAN_COMPONENT(MotionClip)
 public:
  static constexpr bool kPresentationOnly = true;
  std::string controller;
  std::string state;
  bool childrenOnly = false;
  bool playOnEnable = false;
  bool playOnTextChange = false;

  void Play();
  bool playing() const { return playing_; }

  void VisitFields(FieldVisitor& v) override;
  std::string CheckLoaded(const std::vector<std::string>& named) const override;
  void Awake() override;
  void OnEnable() override;
  // A hidden object comes back at rest.
  void OnDisable() override;
  void FixedUpdate(float stepSeconds) override;

 private:
  const AnimationState* Clip() const;
  void Show(float time);
  bool TextChanged();
  const Text* OwnText();

  std::shared_ptr<const AnimationController> controller_;
  MotionPose* pose_ = nullptr;
  const AnimationState* playingClip_ = nullptr;  // the state looked up when the play began
  const Text* text_ = nullptr;  // the object's text, found once: components stay as long as their object
  float time_ = 0;
  bool playing_ = false;
  std::string lastText_;
};

}  // namespace pelloran
