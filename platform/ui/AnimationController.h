#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pelloran {

// An animation controller as written in content/animations/<name>.json: states
// with sprite frames, and transitions fired by triggers or boolean parameters.
struct AnimationState {
  std::vector<std::string> frames;
  float fps = 10;
  bool loop = true;
  // State taken when a non-looping state has shown its last frame; empty: stay on it.
  std::string next;
};

struct AnimationTransition {
  std::string from;  // a state name, or "Any"
  std::string to;
  std::string trigger;
  std::string boolName;
  bool boolValue = true;
};

struct AnimationController {
  std::string defaultState;
  std::map<std::string, AnimationState> states;
  std::vector<AnimationTransition> transitions;
  std::vector<std::string> triggers;
  std::vector<std::string> bools;

  // The controller of that name, loaded once; an error names the file and the field.
  static std::shared_ptr<const AnimationController> Load(const std::string& name, std::string* error);
};

}  // namespace pelloran
