#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"

namespace pelloran {

// A request that cannot be answered; the message goes back as the error.
struct RequestError {
  std::string message;
};

// The fields of a request, checked; each throws RequestError naming the field.
Json Ok(Json answer = Json::object());
const Json& Need(const Json& request, const char* key);
std::string NeedText(const Json& request, const char* key);
double NeedNumber(const Json& request, const char* key);
// A number that fits a float: beyond the float range is refused, not turned into infinity.
float NeedFloat(const Json& request, const char* key);
Vec2 NeedPoint(const Json& request, const char* key);
GameObject& ObjectAt(const Json& request);

// The component of type T on the object at "path", which must be active.
template <class T>
T& ComponentAt(const Json& request, const char* what) {
  GameObject& object = ObjectAt(request);
  T* component = object.GetComponent<T>();
  if (!component) throw RequestError{object.Path() + " has no " + what};
  if (!object.activeInHierarchy()) throw RequestError{"object " + object.Path() + " is not active"};
  return *component;
}

}  // namespace pelloran
