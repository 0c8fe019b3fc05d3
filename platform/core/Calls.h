#pragma once
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace pelloran {

// Class-wide operations that testers may run by name through the automation
// driver ("StatusGold.SetPlayerLevel" with [12]) to reach a state quickly.
// Each class registers its own in its .cpp with PELLORAN_CALLABLE.
class Calls {
 public:
  using Json = nlohmann::json;
  // Takes the arguments as a JSON array and returns the result (null for none);
  // throws CallError when they do not fit.
  using Invoke = std::function<Json(const std::string& name, const Json& args)>;

  struct Entry {
    std::string signature;  // "StatusGold.SetPlayerLevel(int)"
    Invoke invoke;
  };

  static bool Register(const std::string& name, Entry entry);
  static const Entry* Find(const std::string& name);
  // Every name with its signature, sorted by name.
  static std::vector<std::string> Signatures();
};

// Arguments that do not fit the operation; the message names both.
class CallError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace calls {

template <class T>
const char* TypeName() {
  if constexpr (std::is_same_v<T, bool>)
    return "bool";
  else if constexpr (std::is_same_v<T, int>)
    return "int";
  else if constexpr (std::is_floating_point_v<T>)
    return "number";
  else
    return "text";
}

template <class T>
bool Fits(const Calls::Json& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value.is_boolean();
  } else if constexpr (std::is_same_v<T, int>) {
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()};
    if (!value.is_number_integer()) return false;
    const auto v = value.get<int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
  } else if constexpr (std::is_floating_point_v<T>) {
    return value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<T>::max();
  } else {
    return value.is_string();
  }
}

template <class T>
T Argument(const std::string& name, const Calls::Json& args, size_t index) {
  const Calls::Json& value = args[index];
  if (!Fits<T>(value))
    throw CallError("argument " + std::to_string(index + 1) + " of " + name + " must be " +
                    (std::is_same_v<T, int> ? "an " : "a ") + TypeName<T>() + ", got " +
                    value.dump(-1, ' ', false, Calls::Json::error_handler_t::replace));
  return value.get<T>();
}

template <class... A>
std::string Signature(const std::string& name) {
  std::string list;
  ((list += (list.empty() ? "" : ", ") + std::string(TypeName<std::decay_t<A>>())), ...);
  return name + "(" + list + ")";
}

template <class R, class... A, size_t... I>
Calls::Json Run(R (*function)(A...), const std::string& name, const Calls::Json& args, std::index_sequence<I...>) {
  std::tuple<std::decay_t<A>...> values{Argument<std::decay_t<A>>(name, args, I)...};
  if constexpr (std::is_void_v<R>) {
    std::apply(function, values);
    return nullptr;
  } else {
    return std::apply(function, values);
  }
}

// Wraps a class-wide operation: checks the count and the kinds of the arguments, runs it.
template <class R, class... A>
Calls::Entry Wrap(const std::string& name, R (*function)(A...)) {
  return {Signature<A...>(name), [function](const std::string& called, const Calls::Json& args) {
            if (!args.is_array() || args.size() != sizeof...(A))
              throw CallError(Signature<A...>(called) + " takes " + std::to_string(sizeof...(A)) +
                              (sizeof...(A) == 1 ? " argument" : " arguments"));
            return Run(function, called, args, std::index_sequence_for<A...>{});
          }};
}

}  // namespace calls
}  // namespace pelloran

// In the class's .cpp: makes the class-wide operation Type::Method callable as "Type.Method".
#define PELLORAN_CALLABLE(Type, Method)                                                                          \
  namespace {                                                                                                    \
  [[maybe_unused]] const bool callable_##Type##_##Method =                                                       \
      ::pelloran::Calls::Register(#Type "." #Method, ::pelloran::calls::Wrap(#Type "." #Method, &Type::Method)); \
  }
