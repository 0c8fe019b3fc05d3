/*
 * Reads and checks the fields of a driver request for the commands. Each helper returns a usable
 * value or throws RequestError with a message naming the field or path, so commands need no checks
 * of their own for these.
 */
#include "app/DriverRequest.h"

#include "platform/core/Calls.h"
#include "platform/core/Engine.h"

namespace pelloran {
namespace {

std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }

}  // namespace

// Works on its own copy and sets "ok" last, replacing any "ok" the command put in.
Json Ok(Json answer) {
  answer["ok"] = true;
  return answer;
}

const Json& Need(const Json& request, const char* key) {
  // Tested first, because reading a missing key from a const JSON object is not allowed.
  if (!request.contains(key)) throw RequestError{"missing " + Quoted(key)};
  return request[key];
}

std::string NeedText(const Json& request, const char* key) {
  const Json& value = Need(request, key);
  if (!value.is_string()) throw RequestError{Quoted(key) + " must be a text"};
  return value.get<std::string>();
}

double NeedNumber(const Json& request, const char* key) {
  const Json& value = Need(request, key);
  if (!value.is_number()) throw RequestError{Quoted(key) + " must be a number"};
  return value.get<double>();
}

float NeedFloat(const Json& request, const char* key) {
  const Json& value = Need(request, key);
  // The range is checked before the conversion, so a number such as 1e300 is refused and never
  // narrowed to float.
  if (!calls::Fits<float>(value)) throw RequestError{Quoted(key) + " must be a number within the float range"};
  return value.get<float>();
}

Vec2 NeedPoint(const Json& request, const char* key) {
  const Json& at = Need(request, key);
  if (!at.is_array() || at.size() != 2 || !calls::Fits<float>(at[0]) || !calls::Fits<float>(at[1]))
    throw RequestError{Quoted(key) + " must be [x, y]"};
  return {at[0].get<float>(), at[1].get<float>()};
}

GameObject& ObjectAt(const Json& request) {
  const std::string path = NeedText(request, "path");
  GameObject* object = Engine::Get().FindByPath(path);
  if (!object) throw RequestError{"no object at \"" + path + "\""};
  return *object;
}

}  // namespace pelloran
