#pragma once
#include <tuple>

#include "platform/core/Fields.h"

namespace pelloran {

// When a component copies a scene field into its class-wide copy.
enum class CopyWhen { Creation, Start };

// One scene field of a component and the class-wide field that holds its copy.
template <class Owner, class Statics, class T>
struct CopiedField {
  const char* name;
  T Owner::*field;
  const char* copyName;
  T Statics::*copy;
  CopyWhen when;
};

// The fields of a component that are copied into class-wide copies, in the order
// of declaration. The one table names the scene fields, names their copies and
// copies them, so that a field is listed once.
template <class... Entries>
class CopiedFieldTable {
 public:
  constexpr explicit CopiedFieldTable(Entries... entries) : entries_(entries...) {}

  // The scene fields, for the scene loader and the driver.
  template <class Owner>
  void VisitFields(FieldVisitor& v, Owner& owner) const {
    std::apply([&](const auto&... e) { (v.Field(e.name, owner.*e.field), ...); }, entries_);
  }
  // The class-wide copies, for the driver and the reset.
  template <class Statics>
  void VisitCopies(FieldVisitor& v, Statics& statics) const {
    std::apply([&](const auto&... e) { (v.Field(e.copyName, statics.*e.copy), ...); }, entries_);
  }
  template <class Owner, class Statics>
  void Copy(const Owner& owner, Statics& statics, CopyWhen when) const {
    std::apply([&](const auto&... e) { ((e.when == when ? void(statics.*e.copy = owner.*e.field) : void()), ...); },
               entries_);
  }

 private:
  std::tuple<Entries...> entries_;
};

}  // namespace pelloran

// One row of a copied-field table: the scene field, its class-wide copy and when it is copied.
#define PELLORAN_COPIED_FIELD(Type, field, copy, when)                            \
  ::pelloran::CopiedField<Type, Type::Statics, decltype(Type::field)> {           \
#field, &Type::field, #copy, &Type::Statics::copy, ::pelloran::CopyWhen::when \
  }
