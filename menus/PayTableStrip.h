#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The strip under a board that has no boosters: what each of the board's five
// sets pays at the player's level, with the sets' symbols, redrawn when the
// level changes the amounts.
class PayTableStrip : public Component {
  PELLORAN_COMPONENT(PayTableStrip)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override { Refresh(); }
  void LateUpdate(float) override { Refresh(); }

 private:
  void Refresh();

  int shownLevel_ = -1;
};

}  // namespace pelloran
