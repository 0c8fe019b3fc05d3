#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/AnimationController.h"

namespace pelloran {

class Image;
class SpriteRenderer;

// Plays an animation controller on the sprite renderer (or image) of its object:
// triggers and boolean parameters move it between states; frames advance with the
// frame time, so headless runs play it on the virtual clock.
class Animator : public Component {
  PELLORAN_COMPONENT(Animator)
 public:
  static constexpr bool kPresentationOnly = true;
  std::string controller;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  const std::string& currentState() const { return state_; }
  // The current state's tweens at its current time (no movement without tweens).
  TweenPose pose() const;
  // Every trigger fired on this animator, oldest first (for tests and the driver).
  const std::vector<std::string>& triggersFired() const { return fired_; }

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void Update(float frameSeconds) override;

 private:
  void Enter(const std::string& state);
  void TakeTransition();
  // Removes the trigger from the pending ones; false when it was not pending.
  bool TakePending(std::string_view trigger);
  void ShowFrame();
  bool Settled() const;
  bool Knows(const std::vector<std::string>& names, std::string_view name) const;

  std::shared_ptr<const AnimationController> controller_;
  std::string state_;
  const AnimationState* current_ = nullptr;  // state_'s, in the controller
  // Where the frames show, found once: components stay as long as their object.
  SpriteRenderer* renderer_ = nullptr;
  Image* image_ = nullptr;
  float stateTime_ = 0;
  // Fired and not yet taken by a transition: one or two at most.
  std::vector<std::string> pendingTriggers_;
  std::map<std::string, bool> bools_;
  std::vector<std::string> fired_;
};

}  // namespace pelloran
