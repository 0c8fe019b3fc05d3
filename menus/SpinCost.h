#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The price on the spin button: the coins one spin takes at the player's level,
// written into the Text on its object whenever the level changes it.
class SpinCost : public Component {
  PELLORAN_COMPONENT(SpinCost)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override { Refresh(); }
  void LateUpdate(float) override { Refresh(); }

 private:
  void Refresh();

  long long shown_ = -1;  // wide enough for the price of a spin that costs INT_MIN coins
};

}  // namespace pelloran
