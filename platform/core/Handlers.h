#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace pelloran {

// Named handlers that scene files bind to controls: "GTC.SaveClick" for a tap,
// "PopupSettings.MusicChanged" for a slider's value change.
class Handlers {
 public:
  using TapHandler = std::function<void(GameObject& target)>;
  using ValueHandler = std::function<void(GameObject& target, float value)>;

  static bool RegisterTap(const std::string& name, TapHandler handler);
  static bool RegisterValue(const std::string& name, ValueHandler handler);
  static const TapHandler* FindTap(const std::string& name);
  static const ValueHandler* FindValue(const std::string& name);
  static std::vector<std::string> TapNames();
};

// The component of type T on the object or its nearest ancestor.
template <class T>
T* FindInSelfOrAncestors(GameObject& object) {
  for (GameObject* o = &object; o; o = o->parent())
    if (auto* found = o->GetComponent<T>()) return found;
  return nullptr;
}

void ReportMissingHandlerTarget(const std::string& handler, const GameObject& target);

}  // namespace pelloran

#define PELLORAN_HANDLER_NAME(Type, Method) (std::string(Type::kTypeName) + "." #Method)

// An instance operation bound to taps: runs on the component of that type on the
// target object or its nearest ancestor.
#define PELLORAN_TAP_HANDLER(Type, Method)                                                                        \
  namespace {                                                                                                     \
  [[maybe_unused]] const bool tap_##Type##_##Method =                                                             \
      ::pelloran::Handlers::RegisterTap(PELLORAN_HANDLER_NAME(Type, Method), [](::pelloran::GameObject& target) { \
        if (auto* c = ::pelloran::FindInSelfOrAncestors<Type>(target))                                            \
          c->Method();                                                                                            \
        else                                                                                                      \
          ::pelloran::ReportMissingHandlerTarget(PELLORAN_HANDLER_NAME(Type, Method), target);                    \
      });                                                                                                         \
  }

// A class-wide operation bound to taps.
#define PELLORAN_STATIC_TAP_HANDLER(Type, Method)                                               \
  namespace {                                                                                   \
  [[maybe_unused]] const bool static_tap_##Type##_##Method = ::pelloran::Handlers::RegisterTap( \
      PELLORAN_HANDLER_NAME(Type, Method), [](::pelloran::GameObject&) { Type::Method(); });    \
  }

// A class-wide operation bound to a slider's value change; it reads the slider itself.
#define PELLORAN_STATIC_VALUE_HANDLER(Type, Method)                                                 \
  namespace {                                                                                       \
  [[maybe_unused]] const bool static_value_##Type##_##Method = ::pelloran::Handlers::RegisterValue( \
      PELLORAN_HANDLER_NAME(Type, Method), [](::pelloran::GameObject&, float) { Type::Method(); }); \
  }
