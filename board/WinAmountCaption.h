#pragma once
#include <string>

#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// A win banner's caption carries the amount just won ("Big Win! +1,790"):
// each time the banner shows, its scene text is followed by the coins added
// since the counter last settled, in the game's number format.
class WinAmountCaption : public Component {
  PELLORAN_COMPONENT(WinAmountCaption)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;

 private:
  std::string title_;
};

}  // namespace pelloran
