#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The pointing hand that shows a new player where to tap: its Image shows only
// until the player's first spin.
class FirstSpinGuide : public Component {
  PELLORAN_COMPONENT(FirstSpinGuide)
 public:
  bool showing() const { return showing_; }

  void VisitFields(FieldVisitor& v) override;
  void Start() override { Refresh(); }
  void LateUpdate(float) override { Refresh(); }

 private:
  void Refresh();

  bool showing_ = false;
};

}  // namespace pelloran
