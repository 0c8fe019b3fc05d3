#pragma once
#include <array>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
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

#define PELLORAN_ENUM_NAMES(EnumType, ...)           \
  template <>                                        \
  struct pelloran::EnumNames<EnumType> {             \
    static constexpr std::array kNames{__VA_ARGS__}; \
  }

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::kNames;
};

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

// Building and reading JSON values through references only, so that this header
// needs no more than the JSON declarations; Fields.cpp does the JSON work.
Json& AppendElement(Json& list);
Json& MemberSlot(Json& object, const std::string& key);
const Json* FindMember(const Json& object, const std::string& key);
void SetNull(Json& out);
void SetEmptyList(Json& out);
void SetEmptyObject(Json& out);
bool IsNull(const Json& j);
// The number of items of a list; anything else is a FieldError.
size_t ListSize(const Json& j);
const Json& ListItem(const Json& list, size_t index);

// Encoding and decoding of each field kind.
void EncodeTo(Json& out, int v);
void EncodeTo(Json& out, long long v);
// A float shows as the shortest decimal that reads back as the same float (0.4, not 0.4000000059604645).
void EncodeTo(Json& out, float v);
void EncodeTo(Json& out, double v);
void EncodeTo(Json& out, bool v);
void EncodeTo(Json& out, const std::string& v);
void EncodeTo(Json& out, const SpriteRef& v);
void EncodeTo(Json& out, Vec2 v);
void EncodeTo(Json& out, Vec3 v);
void EncodeTo(Json& out, Color v);
template <NamedEnum E>
void EncodeTo(Json& out, E v) {
  EncodeTo(out, std::string(EnumName(v)));
}
template <class T>
void EncodeTo(Json& out, const Ref<T>& v) {
  if (!v) return SetNull(out);
  if constexpr (std::is_base_of_v<GameObject, T>) {
    EncodeTo(out, ObjectPath(v.get()));
  } else {
    EncodeTo(out, ComponentPath(v.get()));
  }
}
template <class T>
void EncodeTo(Json& out, const std::vector<T>& list) {
  SetEmptyList(out);
  for (const auto& item : list) EncodeTo(AppendElement(out), item);
}
template <class T>
void EncodeTo(Json& out, const std::optional<T>& v) {
  if (v) {
    EncodeTo(out, *v);
  } else {
    SetNull(out);
  }
}
inline std::string KeyText(const std::string& key) { return key; }
template <class K>
std::string KeyText(K key) {
  return std::to_string(key);
}
template <class K, class T>
void EncodeTo(Json& out, const std::map<K, T>& map) {
  SetEmptyObject(out);
  for (const auto& [key, value] : map) EncodeTo(MemberSlot(out, KeyText(key)), value);
}

// A field value as JSON, for code that works with JSON itself. J is a parameter so
// that the JSON definition is needed only where this is used.
template <class T, class J = Json>
J Encode(const T& value) {
  J out;
  EncodeTo(out, value);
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
    if (!component) throw FieldError("object \"" + ObjectPath(object) + "\" has no component of the needed type");
    v = component;
  }
}
template <class T>
void Decode(const Json& j, std::vector<T>& list, const DecodeContext& ctx) {
  const size_t size = ListSize(j);
  list.clear();
  for (size_t i = 0; i < size; ++i) {
    list.emplace_back();
    Decode(ListItem(j, i), list.back(), ctx);
  }
}
template <class T>
void Decode(const Json& j, std::optional<T>& v, const DecodeContext& ctx) {
  if (IsNull(j)) {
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

  static FieldVisitor Writer();
  static FieldVisitor Reader(const Json& source, DecodeContext ctx);
  FieldVisitor(FieldVisitor&&) noexcept;
  FieldVisitor& operator=(FieldVisitor&&) noexcept;
  ~FieldVisitor();

  // A field that a scene may set.
  template <class T>
  void Field(const char* name, T& value) {
    if (mode_ == Mode::Write) {
      EncodeTo(MemberSlot(*out_, name), value);
      return;
    }
    const Json* found = FindMember(*source_, name);
    if (!found) return;
    used_.push_back(name);
    try {
      Decode(*found, value, ctx_);
    } catch (const FieldError& e) {
      throw FieldError(std::string("field \"") + name + "\": " + e.what());
    }
  }

  // A value that only the running game sets; shown, never read from a scene.
  template <class T>
  void Observe(const char* name, const T& value) {
    if (mode_ == Mode::Write) EncodeTo(MemberSlot(*out_, name), value);
  }

  bool Reading() const { return mode_ == Mode::Read; }
  const Json& Written() const { return *out_; }
  const std::vector<std::string>& Used() const { return used_; }

 private:
  FieldVisitor(Mode mode, const Json* source, DecodeContext ctx);

  Mode mode_;
  const Json* source_;
  DecodeContext ctx_;
  std::unique_ptr<Json> out_;
  std::vector<std::string> used_;
};

}  // namespace pelloran
