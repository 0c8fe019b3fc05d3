#include "platform/core/Fields.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "platform/core/Calls.h"
#include "platform/core/GameObject.h"

namespace pelloran {
namespace {

// Converting a number beyond a float's range is undefined; such a number is refused.
float Number(const Json& j) {
  if (!j.is_number()) throw FieldError("expected a number, got " + j.dump());
  if (!calls::Fits<float>(j)) throw FieldError("expected a number within a float's range, got " + j.dump());
  return j.get<float>();
}

// The length must match exactly. A bad element throws after earlier ones were stored in out, so
// callers pass a local array and copy it afterwards.
void NumberArray(const Json& j, float* out, size_t count, const char* what) {
  if (!j.is_array() || j.size() != count) throw FieldError(std::string("expected ") + what + ", got " + j.dump());
  for (size_t i = 0; i < count; ++i) out[i] = Number(j[i]);
}

}  // namespace

std::string ObjectPath(const GameObject* object) { return object ? object->Path() : std::string(); }

// The path names the owning object only: two components of one object give the same text, and the
// type is needed to tell them apart.
std::string ComponentPath(const Component* component) {
  return component ? component->gameObject().Path() : std::string();
}

// Compares the exact dynamic type, so a component of a derived class does not match its base. With
// several of one type, the first in component order wins.
Component* FindComponentOfType(GameObject& object, const std::type_info& type) {
  for (const auto& c : object.components())
    if (typeid(*c) == type) return c.get();
  return nullptr;
}

// A null list becomes an array on the first append. The returned reference holds only until the
// next append, which may move the elements.
Json& AppendElement(Json& list) {
  list.push_back(nullptr);
  return list.back();
}

// Creates the member as null when the key is absent, unlike FindMember, which leaves the object
// alone and returns null.
Json& MemberSlot(Json& object, const std::string& key) { return object[key]; }

const Json* FindMember(const Json& object, const std::string& key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

void SetNull(Json& out) { out = nullptr; }
void SetEmptyList(Json& out) { out = Json::array(); }
void SetEmptyObject(Json& out) { out = Json::object(); }
bool IsNull(const Json& j) { return j.is_null(); }

size_t ListSize(const Json& j) {
  if (!j.is_array()) throw FieldError("expected a list");
  return j.size();
}

// No bounds check: index must be below ListSize(list).
const Json& ListItem(const Json& list, size_t index) { return list[index]; }

void EncodeTo(Json& out, int v) { out = v; }
void EncodeTo(Json& out, long long v) { out = v; }

void EncodeTo(Json& out, float v) {
  // JSON has no notation for NaN or infinity.
  if (!std::isfinite(v)) return SetNull(out);
  char text[32];
  // Shortest digits that read back as the same float, parsed again as a double: 0.1f is stored as
  // 0.1, where a direct widening would give 0.10000000149011612.
  const auto result = std::to_chars(text, text + sizeof text, v);
  *result.ptr = '\0';
  out = std::strtod(text, nullptr);
}

void EncodeTo(Json& out, double v) { out = v; }
void EncodeTo(Json& out, bool v) { out = v; }
void EncodeTo(Json& out, const std::string& v) { out = v; }
void EncodeTo(Json& out, const SpriteRef& v) { out = v.path; }
void EncodeTo(Json& out, Vec2 v) { out = Json::array({v.x, v.y}); }
void EncodeTo(Json& out, Vec3 v) { out = Json::array({v.x, v.y, v.z}); }
void EncodeTo(Json& out, Color v) { out = Json::array({v.r, v.g, v.b, v.a}); }

GameObject* ResolveReference(const DecodeContext& ctx, const std::string& path) {
  return ctx.resolve ? ctx.resolve(ctx, path) : nullptr;
}

void Decode(const Json& j, int& v, const DecodeContext&) {
  // 3.0 is refused too, since it is held as a floating-point number. Unsigned values are compared
  // as uint64_t below, because one above the int64_t range would turn negative and could pass.
  if (!j.is_number_integer()) throw FieldError("expected a whole number, got " + j.dump());
  // Larger numbers would wrap into a different value without a word.
  const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= INT_MAX
                                           : j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX;
  if (!fits)
    throw FieldError("expected a whole number from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) +
                     ", got " + j.dump());
  v = j.get<int>();
}

void Decode(const Json& j, float& v, const DecodeContext&) { v = Number(j); }

void Decode(const Json& j, double& v, const DecodeContext&) {
  if (!j.is_number()) throw FieldError("expected a number, got " + j.dump());
  v = j.get<double>();
}

void Decode(const Json& j, bool& v, const DecodeContext&) {
  if (!j.is_boolean()) throw FieldError("expected true or false, got " + j.dump());
  v = j.get<bool>();
}

void Decode(const Json& j, std::string& v, const DecodeContext&) {
  if (!j.is_string()) throw FieldError("expected a text, got " + j.dump());
  v = j.get<std::string>();
}

void Decode(const Json& j, SpriteRef& v, const DecodeContext&) {
  // Null clears the reference.
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) throw FieldError("expected a sprite path, got " + j.dump());
  v.path = j.get<std::string>();
}

void Decode(const Json& j, Vec2& v, const DecodeContext&) {
  float xy[2];
  NumberArray(j, xy, 2, "[x, y]");
  v = {xy[0], xy[1]};
}

void Decode(const Json& j, Vec3& v, const DecodeContext&) {
  float xyz[3];
  NumberArray(j, xyz, 3, "[x, y, z]");
  v = {xyz[0], xyz[1], xyz[2]};
}

void Decode(const Json& j, Color& v, const DecodeContext&) {
  if (j.is_string()) {
    const std::string hex = j.get<std::string>();
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#')
      throw FieldError("expected #rrggbb or #rrggbbaa, got " + hex);
    // Two hex digits per channel, from offset 1 past the '#': "#ff8000" gives 1, 128/255 (about
    // 0.502), 0, and alpha 1 as no fourth pair follows.
    auto channel = [&](size_t at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255.0f; };
    try {
      v = {channel(1), channel(3), channel(5), hex.size() == 9 ? channel(7) : 1.0f};
    } catch (const std::exception&) {
      // std::stoi throws its own exceptions when it can read no number; callers get a FieldError
      // instead.
      throw FieldError("expected hexadecimal colour digits, got " + hex);
    }
    return;
  }
  float rgba[4];
  NumberArray(j, rgba, 4, "[r, g, b, a]");
  v = {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// The result is the position in names, so names must list the members in value order from 0.
void DecodeEnum(const Json& j, int& v, std::span<const char* const> names) {
  if (!j.is_string()) throw FieldError("expected a member name, got " + j.dump());
  const std::string name = j.get<std::string>();
  for (size_t i = 0; i < names.size(); ++i) {
    if (name == names[i]) {
      v = static_cast<int>(i);
      return;
    }
  }
  throw FieldError("\"" + name + "\" is not a member of the enumeration");
}

// Null means no object, but a path that resolves to nothing is an error. Without a resolver in the
// context, any path fails.
GameObject* DecodeObjectReference(const Json& j, const DecodeContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) throw FieldError("expected an object path, got " + j.dump());
  const std::string path = j.get<std::string>();
  GameObject* object = ResolveReference(ctx, path);
  if (!object) throw FieldError("no object at \"" + path + "\"");
  return object;
}

// Keeps a pointer to source, not a copy, so the JSON must outlive a reading visitor.
FieldVisitor::FieldVisitor(Mode mode, const Json* source, DecodeContext ctx)
    : mode_(mode), source_(source), ctx_(ctx), out_(std::make_unique<Json>(Json::object())) {}
// Defaulted here, where json.hpp makes Json complete, as the unique_ptr needs to delete it.
FieldVisitor::FieldVisitor(FieldVisitor&&) noexcept = default;
FieldVisitor& FieldVisitor::operator=(FieldVisitor&&) noexcept = default;
FieldVisitor::~FieldVisitor() = default;

FieldVisitor FieldVisitor::Writer() { return FieldVisitor(Mode::Write, nullptr, {}); }
FieldVisitor FieldVisitor::Reader(const Json& source, DecodeContext ctx) {
  return FieldVisitor(Mode::Read, &source, ctx);
}

}  // namespace pelloran
