#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// A root of drawing; canvases with a higher sort order are drawn above the others.
class Canvas : public Component {
  PELLORAN_COMPONENT(Canvas)
 public:
  int sortOrder = 0;
  void VisitFields(FieldVisitor& v) override { v.Field("sortOrder", sortOrder); }
};

}  // namespace pelloran
