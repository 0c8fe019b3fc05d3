#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace pelloran {

// Creates components from the type names that scene files use.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  static bool Register(const std::string& typeName, Factory factory);
  static std::unique_ptr<Component> Create(const std::string& typeName);
  static bool Knows(const std::string& typeName);
  static std::vector<std::string> TypeNames();
};

}  // namespace pelloran

// Inside a component class: its type name as the scenes write it, and the frame passes it skips.
#define PELLORAN_COMPONENT(TypeName_)                                                          \
 public:                                                                                       \
  static constexpr const char* kTypeName = #TypeName_;                                         \
  const char* TypeName() const override { return kTypeName; }                                  \
  unsigned PassesSkipped() const override { return ::pelloran::PassesSkippedBy<TypeName_>(); } \
                                                                                               \
 private:

// In the component's .cpp: makes the type creatable from scene files.
#define PELLORAN_REGISTER_COMPONENT(Type)                                                                \
  namespace {                                                                                            \
  [[maybe_unused]] const bool registered_##Type =                                                        \
      ::pelloran::ComponentRegistry::Register(Type::kTypeName, [] { return std::make_unique<Type>(); }); \
  }
