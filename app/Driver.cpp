/*
 * Answers automation requests against the running game. A line is parsed by HandleLine, Handle
 * turns failures into error answers, and Dispatch picks the command by its name. The helpers at
 * the top check the request's fields and throw RequestError, so a command can use their results
 * without further tests. Advance moves the clock and the engine together in frames of 1/60 s, and
 * its three counters carry the part of a frame left over from one request to the next.
 */
#include "app/Driver.h"

#include <cmath>

#include "app/Inspect.h"
#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"
#include "platform/core/Events.h"
#include "platform/core/Handlers.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"
#include "platform/time/IsoDateText.h"
#include "platform/time/Time.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace pelloran {
namespace {

// A request that cannot be answered; the message goes back as the error.
struct RequestError {
  std::string message;
};

Json Ok(Json answer = Json::object()) {
  answer["ok"] = true;
  return answer;
}

// The const operator[] of the JSON library must not be used with a missing key, hence the test
// first. The reference points into the request and lives no longer than it.
const Json& Need(const Json& request, const char* key) {
  if (!request.contains(key)) throw RequestError{std::string("missing \"") + key + "\""};
  return request[key];
}

std::string NeedText(const Json& request, const char* key) {
  const Json& value = Need(request, key);
  if (!value.is_string()) throw RequestError{std::string("\"") + key + "\" must be a text"};
  return value.get<std::string>();
}

double NeedNumber(const Json& request, const char* key) {
  const Json& value = Need(request, key);
  if (!value.is_number()) throw RequestError{std::string("\"") + key + "\" must be a number"};
  return value.get<double>();
}

GameObject& ObjectAt(const Json& request) {
  const std::string path = NeedText(request, "path");
  GameObject* object = Engine::Get().FindByPath(path);
  if (!object) throw RequestError{"no object at \"" + path + "\""};
  return *object;
}

// Finds the object by the request's "path" and demands the component on it. An object that is
// inactive, itself or through a parent, is refused, so drag, text and slide work on active
// controls only.
template <class T>
T& ComponentAt(const Json& request, const char* what) {
  GameObject& object = ObjectAt(request);
  T* component = object.GetComponent<T>();
  if (!component) throw RequestError{object.Path() + " has no " + what};
  if (!object.activeInHierarchy()) throw RequestError{"object " + object.Path() + " is not active"};
  return *component;
}

Vec2 NeedPoint(const Json& request, const char* key) {
  const Json& at = Need(request, key);
  // The order matters: the elements are looked at only once the value is known to be a list of
  // exactly two.
  if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number())
    throw RequestError{std::string("\"") + key + "\" must be [x, y]"};
  return {at[0].get<float>(), at[1].get<float>()};
}

Json PrefValue(const PrefEntry& entry) {
  switch (entry.type) {
    case PrefType::Int: return {{"type", "int"}, {"value", entry.intValue}};
    case PrefType::Float: return {{"type", "float"}, {"value", Encode(entry.floatValue)}};
    // Texts leave the switch and are answered by the return below it.
    case PrefType::String: break;
  }
  return {{"type", "string"}, {"value", entry.stringValue}};
}

// Gathers the active objects that answer to a handler name, either through their tapHandler or
// through a tappable component whose type name plus ".OnTap" equals it.
void CollectBound(GameObject& object, const std::string& handler, std::vector<GameObject*>& found) {
  // Returning here skips the whole subtree, as nothing below an inactive object is active in the
  // hierarchy.
  if (!object.activeSelf()) return;
  if (object.tapHandler == handler) found.push_back(&object);
  for (const auto& component : object.components())
    if (dynamic_cast<Tappable*>(component.get()) && handler == std::string(component->TypeName()) + ".OnTap")
      found.push_back(&object);
  for (const auto& child : object.children()) CollectBound(*child, handler, found);
}

}  // namespace

std::string Driver::HandleLine(const std::string& line) {
  Json request;
  try {
    request = Json::parse(line);
  } catch (const Json::parse_error& e) {
    // Text that is not JSON never reaches Handle, so the parse error is answered here in the same
    // form.
    return Json({{"ok", false}, {"error", std::string("malformed request: ") + e.what()}}).dump();
  }
  return Handle(request).dump();
}

// Turns a RequestError or a standard exception into an error answer, so a failed request leaves
// the driver ready for the next one. RequestError has no base class and therefore needs its own
// catch. Changes made before the throw are not undone.
Json Driver::Handle(const Json& request) {
  try {
    if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string())
      throw RequestError{"a request is an object with a \"cmd\" text"};
    return Dispatch(request["cmd"].get<std::string>(), request);
  } catch (const RequestError& e) {
    return {{"ok", false}, {"error", e.message}};
  } catch (const std::exception& e) {
    return {{"ok", false}, {"error", std::string("request failed: ") + e.what()}};
  }
}

void Driver::Advance(double seconds) {
  // Frames end at k / 60 s of driven time; the clock lands exactly on the requested moment,
  // and a frame whose end lies beyond it runs in a later advance.
  requestedSeconds_ += seconds;
  // The target is rounded from the sum of all requests, not added up from rounded parts, so many
  // small advances do not drift. Two advances of 0.01 s run no frame in the first call and one in
  // the second, whose target of 0.02 s lies past the frame end at 1/60 s.
  const auto target = static_cast<int64_t>(std::llround(requestedSeconds_ * DateTime::kTicksPerSecond));
  while (true) {
    // Multiplying before dividing keeps the frame ends true to k / 60 s even if a second's ticks
    // do not divide by 60; single frames then differ by a tick at most.
    const int64_t frameStart = frameIndex_ * DateTime::kTicksPerSecond / 60;
    const int64_t frameEnd = (frameIndex_ + 1) * DateTime::kTicksPerSecond / 60;
    // A frame that ends exactly on the target still runs: 0.8 s from the start gives 48 frames.
    if (frameEnd > target) break;
    // The clock moves before the frame runs, so the game sees the time of the frame's end. An
    // earlier advance may have stopped inside this frame; then only the rest is added here, while
    // Frame still gets the full length.
    clock_.Advance(frameEnd - drivenTicks_);
    drivenTicks_ = frameEnd;
    Engine::Get().Frame(frameEnd - frameStart);
    ++frameIndex_;
  }
  // The rest, shorter than a frame, moves the clock without running the engine.
  clock_.Advance(target - drivenTicks_);
  drivenTicks_ = target;
}

Json Driver::Dispatch(const std::string& cmd, const Json& request) {
  Engine& engine = Engine::Get();
  if (cmd == "advance") {
    const double seconds = NeedNumber(request, "seconds");
    // A negative value would put the target behind the time already driven. The upper bound holds
    // one request to 86400 * 60 = 5184000 frames.
    if (seconds < 0 || seconds > 86400) throw RequestError{"\"seconds\" must lie between 0 and 86400"};
    Advance(seconds);
    return Ok({{"now", ToIsoString(Time::Now())}});
  }
  if (cmd == "clock") {
    const auto when = ParseIso(NeedText(request, "set"));
    if (!when) throw RequestError{"\"set\" is not an ISO 8601 date-time"};
    // Only the clock's time changes. Advance works with differences, so the frame count and a
    // frame already begun go on as before.
    clock_.Set(*when);
    return Ok({{"now", ToIsoString(Time::Now())}});
  }
  if (cmd == "random") {
    if (request.contains("seed")) {
      if (!request["seed"].is_number_unsigned()) throw RequestError{"\"seed\" must be a whole number"};
      // The seed takes effect before the queue is looked at, so it stays even if a queued value is
      // then refused.
      Random::Seed(request["seed"].get<uint64_t>());
    }
    if (request.contains("queue")) {
      std::vector<double> values;
      for (const auto& v : request["queue"]) {
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1)
          throw RequestError{"\"queue\" holds numbers from 0 to 1"};
        values.push_back(v.get<double>());
      }
      // Reached only when all values have passed, so a bad one leaves the queue as it was.
      Random::Queue(values);
    }
    return Ok({{"queued", Random::QueuedCount()}});
  }
  if (cmd == "tap") return Tap(request);
  if (cmd == "call") {
    const std::string name = NeedText(request, "name");
    const Handlers::Operation* operation = Handlers::FindOperation(name);
    if (!operation) throw RequestError{"no callable operation \"" + name + "\""};
    // Operations here take nothing: "args" may be missing or an empty list, and anything else is
    // refused before the call.
    if (request.contains("args") && !(request["args"].is_array() && request["args"].empty()))
      throw RequestError{"\"" + name + "\" takes no arguments"};
    (*operation)();
    return Ok({{"result", nullptr}});
  }
  if (cmd == "touch") return Touch(request);
  if (cmd == "drag") return Drag(request);
  if (cmd == "text") return Text(request);
  if (cmd == "slide") return Slide(request);
  if (cmd == "object") return Ok({{"object", DescribeObject(ObjectAt(request))}});
  if (cmd == "find") return Find(request);
  if (cmd == "tree") {
    Json roots = Json::array();
    for (GameObject* root : engine.Roots()) roots.push_back(DescribeTree(*root));
    return Ok({{"tree", {{"scene", engine.CurrentScene()}, {"roots", roots}}}});
  }
  if (cmd == "scene") return Ok({{"scene", engine.CurrentScene()}});
  if (cmd == "field") {
    const std::string name = NeedText(request, "name");
    auto value = ClassState::Read(name);
    if (!value) throw RequestError{"no class-wide field \"" + name + "\""};
    return Ok({{"value", *value}});
  }
  if (cmd == "prefs") return Prefs(request);
  if (cmd == "prefs.set") return PrefsSet(request);
  if (cmd == "prefs.clear") {
    Prefs::DeleteAll();
    return Ok();
  }
  if (cmd == "events") return Ok({{"events", PlatformEvents::Take()}});
  if (cmd == "log") return Ok({{"lines", Log::TakeLines()}});
  if (cmd == "screenshot") {
    const std::string file = NeedText(request, "file");
    // This message stands when no screenshot function has been set; a function that fails can
    // replace it with its own.
    std::string error = "screenshots need the renderer, which this build does not have";
    if (!screenshot_ || !screenshot_(file, error)) throw RequestError{error};
    return Ok({{"file", file}});
  }
  if (cmd == "quit") {
    // Only raises the flag, so this request still gets its answer; whoever runs the loop asks
    // quitRequested().
    quit_ = true;
    return Ok();
  }
  throw RequestError{"unknown cmd \"" + cmd + "\""};
}

// Taps by "path" or, without one, by "handler". A handler name must match exactly once, since with
// several matches the choice would be arbitrary; the error then gives their number. A path wins
// when both are given.
Json Driver::Tap(const Json& request) {
  GameObject* target = nullptr;
  if (request.contains("path")) {
    target = &ObjectAt(request);
  } else {
    const std::string handler = NeedText(request, "handler");
    std::vector<GameObject*> bound;
    for (GameObject* root : Engine::Get().Roots()) CollectBound(*root, handler, bound);
    if (bound.empty()) throw RequestError{"no active object is bound to \"" + handler + "\""};
    if (bound.size() > 1) throw RequestError{std::to_string(bound.size()) + " active objects are bound to \"" + handler + "\""};
    target = bound.front();
  }
  std::string error;
  // The engine may refuse the tap, and its reason becomes the error answer.
  if (!Engine::Get().Tap(*target, &error)) throw RequestError{error};
  return Ok({{"path", target->Path()}});
}

Json Driver::Touch(const Json& request) {
  const Vec2 at = NeedPoint(request, "at");
  GameObject* hit = HitTest(at);
  // Touching an empty spot is a valid touch, answered with a null path and not with an error.
  if (!hit) return Ok({{"path", nullptr}});
  Engine::Get().Tap(*hit);
  return Ok({{"path", hit->Path()}});
}

Json Driver::Drag(const Json& request) {
  auto& scroll = ComponentAt<ScrollRect>(request, "scroll view");
  const Vec2 position = NeedPoint(request, "position");
  // The new position is set between begin and end, so the scroll view gets it as part of a drag;
  // the move is one jump without steps between.
  Engine::Get().DragBegin(scroll.gameObject());
  scroll.normalizedPosition = position;
  Engine::Get().DragEnd(scroll.gameObject());
  return Ok();
}

Json Driver::Text(const Json& request) {
  auto& field = ComponentAt<InputField>(request, "input field");
  field.SetText(NeedText(request, "value"));
  // Read back from the field, so the answer shows what it holds now and not what was sent.
  return Ok({{"text", field.text()}});
}

Json Driver::Slide(const Json& request) {
  auto& slider = ComponentAt<Slider>(request, "slider");
  if (!slider.interactable) throw RequestError{"the slider does not take input"};
  slider.SetValue(static_cast<float>(NeedNumber(request, "value")));
  return Ok({{"value", slider.value()}});
}

Json Driver::Find(const Json& request) {
  const std::string type = NeedText(request, "component");
  Json objects = Json::array();
  // A std::function, because the lambda has to call itself by name. Inactive objects are walked
  // too and marked by "active", and an object with two components of the type appears twice.
  std::function<void(GameObject&)> walk = [&](GameObject& object) {
    for (const auto& component : object.components())
      if (type == component->TypeName())
        objects.push_back({{"path", object.Path()}, {"active", object.activeInHierarchy()}, {"fields", ComponentFields(*component)}});
    for (const auto& child : object.children()) walk(*child);
  };
  for (GameObject* root : Engine::Get().Roots()) walk(*root);
  return Ok({{"objects", objects}});
}

Json Driver::Prefs(const Json&) {
  Json all = Json::object();
  for (const PrefEntry& entry : Prefs::Store().All()) all[entry.key] = PrefValue(entry);
  return Ok({{"prefs", all}});
}

Json Driver::PrefsSet(const Json& request) {
  const std::string key = NeedText(request, "key");
  const std::string type = NeedText(request, "type");
  const Json& value = Need(request, "value");
  // The stated type decides how the value is stored: 1 fits both int and float, while 1.5 is
  // refused as an int.
  if (type == "int" && value.is_number_integer()) {
    Prefs::SetInt(key, value.get<int>());
  } else if (type == "float" && value.is_number()) {
    Prefs::SetFloat(key, value.get<float>());
  } else if (type == "string" && value.is_string()) {
    Prefs::SetString(key, value.get<std::string>());
  } else {
    throw RequestError{"\"type\" is int, float or string, and \"value\" must match it"};
  }
  // The setters' results are not looked at here, so the store itself is asked whether the write
  // failed.
  if (Prefs::Store().LastWriteFailed()) throw RequestError{"the store could not write \"" + key + "\""};
  return Ok();
}

}  // namespace pelloran
