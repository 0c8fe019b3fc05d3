/*
 * Widens an object's touch rectangle to a minimum size, on each axis separately.
 */
#include "platform/ui/HitArea.h"

#include <algorithm>
#include <cmath>

namespace pelloran {

bool HitArea::Covers(Vec2 local, Vec2 size) const {
  // With the default minSize, a 60 by 200 object catches x from -42 to 102 and y from 0 to 200.
  const float halfW = std::max(size.x, minSize.x) / 2, halfH = std::max(size.y, minSize.y) / 2;
  return std::abs(local.x - size.x / 2) <= halfW && std::abs(local.y - size.y / 2) <= halfH;
}

void HitArea::VisitFields(FieldVisitor& v) {
  v.Field("minSize", minSize);
  v.Observe("enabled", enabled());
}

PELLORAN_REGISTER_COMPONENT(HitArea)

}  // namespace pelloran
