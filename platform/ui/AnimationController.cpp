/*
 * Turns a controller's JSON text into states, tween tracks and transitions, and works out a
 * state's pose at a given time. Load finds the file, and Parse hands its parts to one helper per
 * level, each passing down the place it reads so that an error can name it. Any helper stops the
 * reading by throwing ControllerError, which Load turns into error text, so a controller comes
 * back complete or not at all. Parsed controllers stay in a cache as const objects shared by
 * everyone who asks for the same name.
 */
#include "platform/ui/AnimationController.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Calls.h"
#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/ui/Sprites.h"

namespace pelloran {
namespace {

using Json = nlohmann::json;

// Not derived from std::exception, so Load needs its own catch for it beside the one for JSON
// errors.
struct ControllerError {
  std::string what;
};

// An optional field that is absent reads as an empty text, so callers treat a missing "next",
// "trigger" or "bool" and an empty one alike.
std::string TextOf(const Json& j, const char* key, const std::string& where, bool required) {
  if (!j.contains(key)) {
    if (required) throw ControllerError{where + ": field \"" + key + "\" is missing"};
    return {};
  }
  // The presence check has to come first: the [] of a const Json must not be given a key the
  // object lacks.
  if (!j[key].is_string()) throw ControllerError{where + ": field \"" + key + "\": expected a text"};
  return j[key].get<std::string>();
}

// "scale": [[t, s] or [t, sx, sy], ...], "alpha": [[t, a], ...], "offset": [[t, dx, dy], ...].
TweenTrack::Key ParseKey(const Json& key, TweenTrack::Property property, const std::string& where) {
  // A scale key may give one number for both axes: [0.2, 1.5] becomes time 0.2 with x and y 1.5,
  // while [0.2, 1.5, 1] sets them apart. An offset needs both numbers, and an alpha takes exactly
  // one.
  const size_t values = property == TweenTrack::Property::Alpha ? 1 : 2;
  const bool uniform = property == TweenTrack::Property::Scale && key.is_array() && key.size() == 2;
  // The array test stands before the size and element tests, and all of them before the reads
  // below, which index the key without checking again.
  if (!key.is_array() || (key.size() != values + 1 && !uniform) ||
      !std::all_of(key.begin(), key.end(), [](const Json& n) { return calls::Fits<float>(n); }))
    throw ControllerError{where + ": expected keys of [time, value" + (values == 2 ? ", value]" : "]") +
                          " within a float's range"};
  TweenTrack::Key k;
  k.time = key[0].get<float>();
  k.value.x = key[1].get<float>();
  // An alpha is copied into y too, though PoseAt reads only its x.
  k.value.y = uniform || values == 1 ? k.value.x : key[2].get<float>();
  return k;
}

TweenTrack ParseTrack(const std::string& name, const Json& keys, const std::string& where) {
  static const std::map<std::string, TweenTrack::Property> properties{{"scale", TweenTrack::Property::Scale},
                                                                      {"alpha", TweenTrack::Property::Alpha},
                                                                      {"offset", TweenTrack::Property::Offset}};
  const std::string at = where + ": field \"tweens\": \"" + name + "\"";
  auto property = properties.find(name);
  if (property == properties.end()) throw ControllerError{at + ": expected scale, alpha or offset"};
  if (!keys.is_array() || keys.empty()) throw ControllerError{at + ": expected a list of keys"};
  TweenTrack track;
  track.property = property->second;
  for (const auto& key : keys) {
    track.keys.push_back(ParseKey(key, track.property, at));
    // ValueAt searches the keys in order and relies on this. Equal times pass and make a jump:
    // keys at 0, 0.5 and 0.5 reach the second value and switch to the third at 0.5.
    if (track.keys.size() > 1 && track.keys.back().time < track.keys[track.keys.size() - 2].time)
      throw ControllerError{at + ": key times must not go backwards"};
  }
  return track;
}

std::vector<TweenTrack> ParseTweens(const Json& j, const std::string& where) {
  if (!j.is_object()) throw ControllerError{where + ": field \"tweens\": expected an object of tracks"};
  std::vector<TweenTrack> tracks;
  for (const auto& [name, keys] : j.items()) tracks.push_back(ParseTrack(name, keys, where));
  return tracks;
}

AnimationState ParseState(const std::string& name, const Json& j) {
  const std::string where = "state \"" + name + "\"";
  AnimationState state;
  // The list must be there but may be empty, which gives a state that only moves its object
  // through tweens and leaves the picture alone.
  if (!j.is_object() || !j.contains("frames") || !j["frames"].is_array())
    throw ControllerError{where + ": field \"frames\": expected a list of sprite paths"};
  for (const auto& frame : j["frames"]) {
    if (!frame.is_string()) throw ControllerError{where + ": field \"frames\": expected sprite paths"};
    // Checking sprites here makes a misspelt path fail the whole controller at load, with the
    // state named.
    if (!Sprites::Exists(frame.get<std::string>()))
      throw ControllerError{where + ": field \"frames\": no sprite \"" + frame.get<std::string>() + "\""};
    state.frames.push_back(frame.get<std::string>());
  }
  if (j.contains("fps")) {
    // Zero must be refused as well as negative numbers, because MeasureLength divides by fps.
    if (!calls::Fits<float>(j["fps"]) || j["fps"].get<float>() <= 0)
      throw ControllerError{where + ": field \"fps\": expected a positive number"};
    state.fps = j["fps"].get<float>();
  }
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) throw ControllerError{where + ": field \"loop\": expected true or false"};
    state.loop = j["loop"].get<bool>();
  }
  state.next = TextOf(j, "next", where, false);
  if (j.contains("tweens")) state.tweens = ParseTweens(j["tweens"], where);
  // Has to follow the reading of frames, fps and tweens, since the length is worked out from all
  // three and is not updated when they change.
  state.MeasureLength();
  return state;
}

AnimationTransition ParseTransition(const Json& j, size_t index) {
  const std::string where = "transition " + std::to_string(index);
  if (!j.is_object()) throw ControllerError{where + ": expected an object"};
  AnimationTransition t;
  t.from = TextOf(j, "from", where, true);
  t.to = TextOf(j, "to", where, true);
  t.trigger = TextOf(j, "trigger", where, false);
  t.boolName = TextOf(j, "bool", where, false);
  if (j.contains("value")) {
    if (!j["value"].is_boolean()) throw ControllerError{where + ": field \"value\": expected true or false"};
    t.boolValue = j["value"].get<bool>();
  }
  // Equal emptiness means both are given or neither is; either way the transition would have no
  // single condition.
  if (t.trigger.empty() == t.boolName.empty())
    throw ControllerError{where + ": needs exactly one of \"trigger\" and \"bool\""};
  return t;
}

// Runs after everything is read, because a state or transition may name a state that comes later
// in the file. Once it passes, the default state, every "next" and every "to" exist, so Animator
// can look them up with at() without a throw.
void CheckNames(const AnimationController& c) {
  auto known = [&](const std::string& s) { return c.states.count(s) > 0; };
  if (!known(c.defaultState)) throw ControllerError{"field \"defaultState\": no state \"" + c.defaultState + "\""};
  for (const auto& [name, state] : c.states)
    if (!state.next.empty() && !known(state.next))
      throw ControllerError{"state \"" + name + "\": field \"next\": no state \"" + state.next + "\""};
  for (const auto& t : c.transitions) {
    if (t.from != "Any" && !known(t.from))
      throw ControllerError{"transition: field \"from\": no state \"" + t.from + "\""};
    if (!known(t.to)) throw ControllerError{"transition: field \"to\": no state \"" + t.to + "\""};
  }
}

AnimationController Parse(const Json& j) {
  if (!j.is_object() || !j.contains("states") || !j["states"].is_object())
    throw ControllerError{"field \"states\": expected an object of states"};
  AnimationController c;
  c.defaultState = TextOf(j, "defaultState", "controller", true);
  for (const auto& [name, state] : j["states"].items()) c.states.emplace(name, ParseState(name, state));
  if (j.contains("transitions")) {
    if (!j["transitions"].is_array()) throw ControllerError{"field \"transitions\": expected a list"};
    for (size_t i = 0; i < j["transitions"].size(); ++i) {
      c.transitions.push_back(ParseTransition(j["transitions"][i], i));
      const auto& t = c.transitions.back();
      // A trigger used by several transitions is listed several times, which is harmless as the
      // lists serve only to look names up and to seed the bools.
      if (!t.trigger.empty()) c.triggers.push_back(t.trigger);
      if (!t.boolName.empty()) c.bools.push_back(t.boolName);
    }
  }
  CheckNames(c);
  return c;
}

}  // namespace

// The first key's value holds before its time and the last key's after it. Between them the value
// is linear: with keys 1 at 0 s and 1.5 at 0.2 s, time 0.1 gives t = 0.5 and a value of 1.25.
Vec2 TweenTrack::ValueAt(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key &a = keys[i - 1], &b = keys[i];
    // Keys already reached are skipped, so below a.time <= time < b.time holds and the divisor is
    // above zero even when other keys share a time.
    if (time >= b.time) continue;
    const float t = (time - a.time) / (b.time - a.time);
    return {a.value.x + (b.value.x - a.value.x) * t, a.value.y + (b.value.y - a.value.y) * t};
  }
  return keys.back().value;
}

// The longer of pictures and tweens counts: 12 frames at 10 fps last 1.2 s, but a track whose last
// key is at 1.5 s makes the state 1.5 s long.
void AnimationState::MeasureLength() {
  length_ = static_cast<float>(frames.size()) / fps;
  for (const auto& track : tweens) length_ = std::max(length_, track.duration());
}

TweenPose AnimationState::PoseAt(float stateTime) const {
  TweenPose pose;
  const float length = Length();
  // A looping state of 1.2 s at time 2.7 is posed as at 0.3. The length test avoids fmod by zero,
  // which gives NaN. A state that does not loop keeps its raw time, and ValueAt then holds the
  // last key.
  const float time = loop && length > 0 ? std::fmod(stateTime, length) : stateTime;
  for (const auto& track : tweens) {
    const Vec2 value = track.ValueAt(time);
    switch (track.property) {
      case TweenTrack::Property::Scale:
        pose.scale = value;
        break;
      case TweenTrack::Property::Alpha:
        pose.alpha = value.x;
        break;
      case TweenTrack::Property::Offset:
        pose.offset = value;
        break;
    }
  }
  return pose;
}

// Only successes are cached, so a failed name is read again at the next call. On failure the
// result is null and the reason goes to error, which may be null; a cache hit leaves error
// untouched.
std::shared_ptr<const AnimationController> AnimationController::Load(const std::string& name, std::string* error) {
  static std::map<std::string, std::shared_ptr<const AnimationController>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const std::string file = (Engine::Get().ContentDirectory() / "animations" / (name + ".json")).string();
  try {
    // Thrown inside the try so that it is reported like the other errors, before any file is read.
    if (name.find("..") != std::string::npos) throw ControllerError{"bad controller name"};
    const auto text = Content::Read(file, error);
    if (!text) return nullptr;
    auto controller = std::make_shared<const AnimationController>(Parse(Json::parse(*text)));
    cache.emplace(name, controller);
    return controller;
  } catch (const ControllerError& e) {
    if (error) *error = file + ": " + e.what;
  } catch (const Json::exception& e) {
    if (error) *error = file + ": is not valid JSON: " + e.what();
  }
  return nullptr;
}

// An empty result means the choice is good. A successful check also leaves the controller in
// Load's cache for the component that plays it.
std::string AnimationController::CheckState(const std::string& name, const std::string& state) {
  std::string error;
  const auto loaded = Load(name, &error);
  if (!loaded) return "field \"controller\": " + error;
  if (!loaded->states.contains(state)) return "field \"state\": no state \"" + state + "\" in " + name;
  return {};
}

}  // namespace pelloran
