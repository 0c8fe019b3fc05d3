#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace pelloran {

// How a playing state moves its object on top of its layout: a scale about the
// pivot, an alpha that fades the object and its children, and an offset in the
// object's own units. Drawing applies it; the object's rectangle stays as laid out.
struct TweenPose {
  Vec2 scale{1, 1};
  float alpha = 1;
  Vec2 offset{};
  bool operator==(const TweenPose&) const = default;
};

// Keyframes of one pose property over the state's time, interpolated linearly.
struct TweenTrack {
  enum class Property { Scale, Alpha, Offset };
  struct Key {
    float time = 0;
    Vec2 value;
  };
  Property property = Property::Scale;
  std::vector<Key> keys;  // by ascending time

  Vec2 ValueAt(float time) const;
  float duration() const { return keys.empty() ? 0 : keys.back().time; }
};

// An animation controller as written in content/animations/<name>.json: states
// with sprite frames, and transitions fired by triggers or boolean parameters.
struct AnimationState {
  std::vector<std::string> frames;
  float fps = 10;
  bool loop = true;
  // State taken when a non-looping state has played through; empty: stay on its end.
  std::string next;
  std::vector<TweenTrack> tweens;

  // Frames and tweens played through once: worked out once the state is read, since every
  // pose asks for it.
  float Length() const { return length_; }
  void MeasureLength();
  TweenPose PoseAt(float stateTime) const;

 private:
  float length_ = 0;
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
  // A scene's choice of one state of a controller: nothing, or the fault as "field \"x\": why".
  static std::string CheckState(const std::string& name, const std::string& state);
};

}  // namespace pelloran
