#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// A view that clips its content child and scrolls it. Normalised positions run
// 0..1 on each axis; vertically 1 is the top, 0 the bottom. The content shows
// only inside the viewport: the view's rectangle less viewportInset on each side
// (left and right by x, top and bottom by y), so that a frame drawn as another
// child over the view's border hides all that scrolls.
class ScrollRect : public Component {
  PELLORAN_COMPONENT(ScrollRect)
 public:
  Ref<GameObject> content;
  bool horizontal = false;
  bool vertical = true;
  Vec2 normalizedPosition{0, 1};
  Vec2 viewportInset{0, 0};

  float horizontalNormalizedPosition() const { return normalizedPosition.x; }
  float verticalNormalizedPosition() const { return normalizedPosition.y; }
  void SetHorizontalNormalizedPosition(float x) { normalizedPosition.x = x; }
  void SetVerticalNormalizedPosition(float y) { normalizedPosition.y = y; }

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace pelloran
