#include "platform/ui/AnimationController.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"

namespace pelloran {
namespace {

using Json = nlohmann::json;

struct ControllerError {
  std::string what;
};

std::string TextOf(const Json& j, const char* key, const std::string& where, bool required) {
  if (!j.contains(key)) {
    if (required) throw ControllerError{where + ": field \"" + key + "\" is missing"};
    return {};
  }
  if (!j[key].is_string()) throw ControllerError{where + ": field \"" + key + "\": expected a text"};
  return j[key].get<std::string>();
}

AnimationState ParseState(const std::string& name, const Json& j) {
  const std::string where = "state \"" + name + "\"";
  AnimationState state;
  if (!j.is_object() || !j.contains("frames") || !j["frames"].is_array())
    throw ControllerError{where + ": field \"frames\": expected a list of sprite paths"};
  for (const auto& frame : j["frames"]) {
    if (!frame.is_string()) throw ControllerError{where + ": field \"frames\": expected sprite paths"};
    state.frames.push_back(frame.get<std::string>());
  }
  if (j.contains("fps")) {
    if (!j["fps"].is_number() || j["fps"].get<float>() <= 0) throw ControllerError{where + ": field \"fps\": expected a positive number"};
    state.fps = j["fps"].get<float>();
  }
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) throw ControllerError{where + ": field \"loop\": expected true or false"};
    state.loop = j["loop"].get<bool>();
  }
  state.next = TextOf(j, "next", where, false);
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
  if (t.trigger.empty() == t.boolName.empty()) throw ControllerError{where + ": needs exactly one of \"trigger\" and \"bool\""};
  return t;
}

void CheckNames(const AnimationController& c) {
  auto known = [&](const std::string& s) { return c.states.count(s) > 0; };
  if (!known(c.defaultState)) throw ControllerError{"field \"defaultState\": no state \"" + c.defaultState + "\""};
  for (const auto& [name, state] : c.states)
    if (!state.next.empty() && !known(state.next))
      throw ControllerError{"state \"" + name + "\": field \"next\": no state \"" + state.next + "\""};
  for (const auto& t : c.transitions) {
    if (t.from != "Any" && !known(t.from)) throw ControllerError{"transition: field \"from\": no state \"" + t.from + "\""};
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
      if (!t.trigger.empty()) c.triggers.push_back(t.trigger);
      if (!t.boolName.empty()) c.bools.push_back(t.boolName);
    }
  }
  CheckNames(c);
  return c;
}

}  // namespace

std::shared_ptr<const AnimationController> AnimationController::Load(const std::string& name, std::string* error) {
  static std::map<std::string, std::shared_ptr<const AnimationController>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const auto file = Engine::Get().ContentDirectory() / "animations" / (name + ".json");
  try {
    if (name.find("..") != std::string::npos) throw ControllerError{"bad controller name"};
    std::ifstream in(file);
    if (!in) throw ControllerError{"cannot be read"};
    auto controller = std::make_shared<const AnimationController>(Parse(Json::parse(in)));
    cache.emplace(name, controller);
    return controller;
  } catch (const ControllerError& e) {
    if (error) *error = file.string() + ": " + e.what;
  } catch (const Json::exception& e) {
    if (error) *error = file.string() + ": is not valid JSON: " + e.what();
  }
  return nullptr;
}

}  // namespace pelloran
