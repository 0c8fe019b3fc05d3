#pragma once
#include <optional>

#include "platform/core/ComponentRegistry.h"
#include "platform/store/PrefKey.h"

namespace pelloran {

// The caption beside a game's special-item slots: how many of the set are
// collected ("2/3"), written into the Text on its object; the lucky box beside
// it shows what a full set gives.
class SpecialItemsCounter : public Component {
  PELLORAN_COMPONENT(SpecialItemsCounter)
 public:
  void VisitFields(FieldVisitor& v) override;
  void Start() override { Refresh(); }
  void LateUpdate(float) override { Refresh(); }

 private:
  struct Count {
    int collected = -1;
    int setSize = -1;
    bool operator==(const Count&) const = default;
  };
  void Refresh();
  const PrefKey& CountKey();

  Count shown_;
  std::optional<PrefKey> countKey_;
  int countKeyGame_ = 0;
};

}  // namespace pelloran
