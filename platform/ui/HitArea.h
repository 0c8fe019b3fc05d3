#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// Lets a small control catch touches over at least minSize (layout units),
// centred on its rectangle, so a finger finds it although its picture is small.
class HitArea : public Component {
  PELLORAN_COMPONENT(HitArea)
 public:
  Vec2 minSize{144, 144};

  // Whether a point in the object's local units (0..size) falls in the hit area.
  bool Covers(Vec2 local, Vec2 size) const;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace pelloran
