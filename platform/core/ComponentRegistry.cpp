/*
 * Keeps one map from type name to factory, which static initialisers in the components' own files
 * fill and Create later looks up.
 */
#include "platform/core/ComponentRegistry.h"

#include <map>

namespace pelloran {
namespace {
// Built on the first call, because registrations run during static initialisation, whose order
// across files is not fixed.
std::map<std::string, ComponentRegistry::Factory>& Factories() {
  static std::map<std::string, ComponentRegistry::Factory> factories;
  return factories;
}
}  // namespace

// A name already present keeps its first factory, and the result is false.
bool ComponentRegistry::Register(const std::string& typeName, Factory factory) {
  return Factories().emplace(typeName, std::move(factory)).second;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
  auto it = Factories().find(typeName);
  return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Knows(const std::string& typeName) { return Factories().count(typeName) > 0; }

std::vector<std::string> ComponentRegistry::TypeNames() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : Factories()) names.push_back(name);
  return names;
}

}  // namespace pelloran
