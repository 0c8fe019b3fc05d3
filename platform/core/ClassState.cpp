/*
 * Keeps a map from class name to two functions, one that visits the class's fields and one that
 * restores them, and answers reads by running the visitor at that moment, so values are current.
 */
#include "platform/core/ClassState.h"

#include <map>
#include <nlohmann/json.hpp>

namespace pelloran {
namespace {
struct Entry {
  ClassState::Visit visit;
  ClassState::Reset reset;
};
std::map<std::string, Entry>& Classes() {
  static std::map<std::string, Entry> classes;
  return classes;
}
}  // namespace

// The first registration of a name stays; a second one changes nothing and returns false.
bool ClassState::Register(const std::string& className, Visit visit, Reset reset) {
  return Classes().emplace(className, Entry{std::move(visit), std::move(reset)}).second;
}

void ClassState::ResetAll() {
  for (auto& [name, entry] : Classes()) entry.reset();
}

std::optional<Json> ClassState::ReadClass(const std::string& className) {
  auto it = Classes().find(className);
  if (it == Classes().end()) return std::nullopt;
  FieldVisitor writer = FieldVisitor::Writer();
  it->second.visit(writer);
  return writer.Written();
}

std::optional<Json> ClassState::Read(const std::string& qualifiedName) {
  // Split at the last dot, so a class name may hold dots itself: "A.B.c" is field "c" of "A.B".
  const size_t dot = qualifiedName.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  auto fields = ReadClass(qualifiedName.substr(0, dot));
  if (!fields) return std::nullopt;
  auto it = fields->find(qualifiedName.substr(dot + 1));
  if (it == fields->end()) return std::nullopt;
  return *it;
}

std::vector<std::string> ClassState::ClassNames() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : Classes()) names.push_back(name);
  return names;
}

}  // namespace pelloran
