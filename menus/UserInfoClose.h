#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The close button of the profile popup.
class UserInfoClose : public Component, public Tappable {
  PELLORAN_COMPONENT(UserInfoClose)
 public:
  void VisitFields(FieldVisitor&) override {}
  void OnTap() override;
};

}  // namespace pelloran
