#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The tick of the coin counter while it counts up towards the balance: at most one
// "coin_tick" every `intervalSeconds`, however many fixed steps the count moves in.
// A balance that is set at once (loading, a spin's cost) makes no tick.
class CounterTick : public Component {
  PELLORAN_COMPONENT(CounterTick)
 public:
  static constexpr bool kPresentationOnly = true;
  float intervalSeconds = 0.08f;

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void FixedUpdate(float stepSeconds) override;

 private:
  void Remember();
  int shown_ = 0;   // the counter's value at the last step
  int target_ = 0;  // the balance it was heading for then
  float sinceTick_ = 0;
};

}  // namespace pelloran
