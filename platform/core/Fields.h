#pragma once
#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace pelloran {

using Json = nlohmann::json;
class GameObject;
class Component;

// A sprite asset by its path under content/ without extension ("Sprites/Avatars/avatar3").
struct SpriteRef {
  std::string path;
  bool empty() const { return path.empty(); }
  bool operator==(const SpriteRef&) const = default;
};

// Member names of an enumeration whose values run 0, 1, 2 ...; scenes and the
// automation driver use the names.
template <class E>
struct EnumNames;

#define PELLORAN_ENUM_NAMES(EnumType, ...)                                     \
  template <>                                                                  \
  struct pelloran::EnumNames<EnumType> {                                       \
    static constexpr std::array kNames{__VA_ARGS__};                           \
  }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::kNames; };

template <NamedEnum E>
const char* EnumName(E value) {
  const auto index = static_cast<size_t>(value);
  const auto& names = EnumNames<E>::kNames;
  return index < names.size() ? names[index] : "?";
}

// A field value that does not fit its field; the scene loader adds where it was.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What decoding a reference needs: the object that carries the field and a way
// to find another object of the same scene by path.
struct DecodeContext {
  GameObject* self = nullptr;
  GameObject* (*resolve)(const DecodeContext&, const std::string& path) = nullptr;
  const void* scene = nullptr;
};

GameObject* ResolveReference(const DecodeContext& ctx, const std::string& path);
Component* FindComponentOfType(GameObject& object, const std::type_info& type);
std::string ObjectPath(const GameObject* object);
std::string ComponentPath(const Component* component);

// Encoding and decoding of each field kind.
inline Json Encode(int v) { return v; }
// A float shows as the shortest decimal that reads back as the same float (0.4, not 0.4000000059604645).
Json Encode(float v);
inline Json Encode(double v) { return v; }
inline Json Encode(bool v) { return v; }
inline Json Encode(const std::string& v) { return v; }
inline Json Encode(const SpriteRef& v) { return v.path; }
inline Json Encode(Vec2 v) { return Json::array({v.x, v.y}); }
inline Json Encode(Vec3 v) { return Json::array({v.x, v.y, v.z}); }
inline Json Encode(Color v) { return Json::array({v.r, v.g, v.b, v.a}); }
template <NamedEnum E>
Json Encode(E v) {
  return EnumName(v);
}
template <class T>
Json Encode(const Ref<T>& v) {
  if constexpr (std::is_base_of_v<GameObject, T>) {
    return v ? Json(ObjectPath(v.get())) : Json(nullptr);
  } else {
    return v ? Json(ComponentPath(v.get())) : Json(nullptr);
  }
}
template <class T>
Json Encode(const std::vector<T>& list) {
  Json out = Json::array();
  for (const auto& item : list) out.push_back(Encode(item));
  return out;
}
template <class T>
Json Encode(const std::optional<T>& v) {
  return v ? Encode(*v) : Json(nullptr);
}
inline std::string KeyText(const std::string& key) { return key; }
template <class K>
std::string KeyText(K key) {
  return std::to_string(key);
}
template <class K, class T>
Json Encode(const std::map<K, T>& map) {
  Json out = Json::object();
  for (const auto& [key, value] : map) out[KeyText(key)] = Encode(value);
  return out;
}

void Decode(const Json& j, int& v, const DecodeContext&);
void Decode(const Json& j, float& v, const DecodeContext&);
void Decode(const Json& j, double& v, const DecodeContext&);
void Decode(const Json& j, bool& v, const DecodeContext&);
void Decode(const Json& j, std::string& v, const DecodeContext&);
void Decode(const Json& j, SpriteRef& v, const DecodeContext&);
void Decode(const Json& j, Vec2& v, const DecodeContext&);
void Decode(const Json& j, Vec3& v, const DecodeContext&);
void Decode(const Json& j, Color& v, const DecodeContext&);
void DecodeEnum(const Json& j, int& v, std::span<const char* const> names);
GameObject* DecodeObjectReference(const Json& j, const DecodeContext& ctx);

template <NamedEnum E>
void Decode(const Json& j, E& v, const DecodeContext&) {
  int raw = static_cast<int>(v);
  DecodeEnum(j, raw, EnumNames<E>::kNames);
  v = static_cast<E>(raw);
}
template <class T>
void Decode(const Json& j, Ref<T>& v, const DecodeContext& ctx) {
  GameObject* object = DecodeObjectReference(j, ctx);
  if constexpr (std::is_base_of_v<GameObject, T>) {
    v = object;
  } else {
    if (!object) {
      v = nullptr;
      return;
    }
    auto* component = dynamic_cast<T*>(FindComponentOfType(*object, typeid(T)));
    if (!component) throw FieldError("object \"" + j.get<std::string>() + "\" has no component of the needed type");
    v = component;
  }
}
template <class T>
void Decode(const Json& j, std::vector<T>& list, const DecodeContext& ctx) {
  if (!j.is_array()) throw FieldError("expected a list");
  list.clear();
  for (const auto& item : j) {
    list.emplace_back();
    Decode(item, list.back(), ctx);
  }
}
template <class T>
void Decode(const Json& j, std::optional<T>& v, const DecodeContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  v.emplace();
  Decode(j, *v, ctx);
}
template <class K, class T>
void Decode(const Json&, std::map<K, T>&, const DecodeContext&) {
  throw FieldError("this field is filled at run time and cannot be set");
}

// One walk over the fields of a component or of a class's class-wide state.
// Writing collects every field into JSON (the automation driver's view);
// reading sets the fields that a scene file names and remembers which it used.
class FieldVisitor {
 public:
  enum class Mode { Write, Read };

  static FieldVisitor Writer() { return FieldVisitor(Mode::Write, nullptr, {}); }
  static FieldVisitor Reader(const Json& source, DecodeContext ctx) { return FieldVisitor(Mode::Read, &source, ctx); }

  // A field that a scene may set.
  template <class T>
  void Field(const char* name, T& value) {
    if (mode_ == Mode::Write) {
      out_[name] = Encode(value);
      return;
    }
    auto it = source_->find(name);
    if (it == source_->end()) return;
    used_.push_back(name);
    try {
      Decode(*it, value, ctx_);
    } catch (const FieldError& e) {
      throw FieldError(std::string("field \"") + name + "\": " + e.what());
    }
  }

  // A value that only the running game sets; shown, never read from a scene.
  template <class T>
  void Observe(const char* name, const T& value) {
    if (mode_ == Mode::Write) out_[name] = Encode(value);
  }

  bool Reading() const { return mode_ == Mode::Read; }
  const Json& Written() const { return out_; }
  const std::vector<std::string>& Used() const { return used_; }

 private:
  FieldVisitor(Mode mode, const Json* source, DecodeContext ctx) : mode_(mode), source_(source), ctx_(ctx) {}

  Mode mode_;
  const Json* source_;
  DecodeContext ctx_;
  Json out_ = Json::object();
  std::vector<std::string> used_;
};

}  // namespace pelloran
