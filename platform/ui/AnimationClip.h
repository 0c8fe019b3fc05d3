#pragma once
#include <memory>
#include <string>

#include "platform/ui/AnimationController.h"

namespace pelloran {

// One state of an animation controller, kept loaded: what a motion component plays.
struct AnimationClip {
  std::shared_ptr<const AnimationController> controller;
  const AnimationState* state = nullptr;

  // Empty, with the reason logged, when the controller or its state is missing.
  static AnimationClip Load(const std::string& controllerName, const std::string& stateName);
  explicit operator bool() const { return state != nullptr; }
  const AnimationState* operator->() const { return state; }
};

}  // namespace pelloran
