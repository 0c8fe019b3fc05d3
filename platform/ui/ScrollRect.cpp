/*
 * Hands the scroll view's settings to the visitor and registers the type; UiLayout.cpp moves the
 * content by normalizedPosition.
 */
#include "platform/ui/ScrollRect.h"

namespace pelloran {

void ScrollRect::VisitFields(FieldVisitor& v) {
  v.Field("content", content);
  v.Field("horizontal", horizontal);
  v.Field("vertical", vertical);
  v.Field("normalizedPosition", normalizedPosition);
  v.Field("viewportInset", viewportInset);
  v.Observe("enabled", enabled());
}

PELLORAN_REGISTER_COMPONENT(ScrollRect)

}  // namespace pelloran
