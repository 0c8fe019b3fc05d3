#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Fields.h"

namespace pelloran {

// Class-wide state of the game's classes. Each class keeps its class-wide fields
// in one struct with their class-initialisation values, so that one call brings
// every class back to how it was at start-up (an app restart in tests), and the
// automation driver can read any field as "Class.field".
class ClassState {
 public:
  using Visit = std::function<void(FieldVisitor&)>;
  using Reset = std::function<void()>;

  static bool Register(const std::string& className, Visit visit, Reset reset);
  static void ResetAll();
  // The value of "Class.field", or nothing when no such field is registered.
  static std::optional<Json> Read(const std::string& qualifiedName);
  static std::optional<Json> ReadClass(const std::string& className);
  static std::vector<std::string> ClassNames();
};

}  // namespace pelloran

// In the class's .cpp, for a class with `struct Statics { ...; void Visit(FieldVisitor&); }`
// and `static inline Statics statics;`.
#define PELLORAN_CLASS_STATE(Type)                                                                                  \
  namespace {                                                                                                       \
  [[maybe_unused]] const bool class_state_##Type = ::pelloran::ClassState::Register(                                \
      #Type, [](::pelloran::FieldVisitor& v) { Type::statics.Visit(v); }, [] { Type::statics = Type::Statics{}; }); \
  }

// In the class's .cpp, for class-wide constants (key names) that a nested record or the
// class holds: readable as Name + "." + member, with nothing to reset. Visit is a
// void(FieldVisitor&) that Observes each constant as a std::string.
#define PELLORAN_CLASS_CONSTANTS(Id, Name, Visit)                                                          \
  namespace {                                                                                              \
  [[maybe_unused]] const bool class_constants_##Id = ::pelloran::ClassState::Register(Name, Visit, [] {}); \
  }
