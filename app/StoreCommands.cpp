// The player's store: prefs, prefs.set, prefs.clear.
#include "app/DriverCommands.h"
#include "platform/core/Calls.h"
#include "platform/store/PrefsStore.h"

namespace pelloran {
namespace {

// The string case leaves the switch for the last return, so the function has a result on every
// path.
Json PrefValue(const PrefEntry& entry) {
  switch (entry.type) {
    case PrefType::Int:
      return {{"type", "int"}, {"value", entry.intValue}};
    case PrefType::Float:
      return {{"type", "float"}, {"value", Encode(entry.floatValue)}};
    case PrefType::String:
      break;
  }
  return {{"type", "string"}, {"value", entry.stringValue}};
}

Json PrefsCommand(Driver&, const Json&) {
  Json all = Json::object();
  for (const PrefEntry& entry : Prefs::Store().All()) all[entry.key] = PrefValue(entry);
  return Ok({{"prefs", all}});
}

// A value that does not fit the stored kind is refused rather than stored cut down.
void Store(const std::string& key, const std::string& type, const Json& value) {
  // Both the named type and the JSON kind must match, and the range is checked before the setter
  // runs. For int, 2147483648 is refused by the range check, while 3.0 is a JSON float and falls
  // through to the last error. For float, the whole number 3 is accepted and stored as 3.0.
  if (type == "int" && value.is_number_integer()) {
    if (!calls::Fits<int>(value)) throw RequestError{"an int value lies between -2147483648 and 2147483647"};
    Prefs::SetInt(key, value.get<int>());
  } else if (type == "float" && value.is_number()) {
    if (!calls::Fits<float>(value)) throw RequestError{"a float value lies within the float range"};
    Prefs::SetFloat(key, value.get<float>());
  } else if (type == "string" && value.is_string()) {
    Prefs::SetString(key, value.get<std::string>());
  } else {
    throw RequestError{"\"type\" is int, float or string, and \"value\" must match it"};
  }
}

// A missing or mismatched value throws before anything is written. The write itself reports no
// error here, so the store is asked afterwards and a failure becomes a refused request.
Json PrefsSet(Driver&, const Json& request) {
  const std::string key = NeedText(request, "key");
  Store(key, NeedText(request, "type"), Need(request, "value"));
  if (Prefs::Store().LastWriteFailed()) throw RequestError{"the store could not write \"" + key + "\""};
  return Ok();
}

Json PrefsClear(Driver&, const Json&) {
  Prefs::DeleteAll();
  return Ok();
}

}  // namespace

PELLORAN_DRIVER_COMMAND("prefs", PrefsCommand)
PELLORAN_DRIVER_COMMAND("prefs.set", PrefsSet)
PELLORAN_DRIVER_COMMAND("prefs.clear", PrefsClear)

}  // namespace pelloran
