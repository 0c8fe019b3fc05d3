/*
 * Hands a label's text, font, colour and touch settings to the visitor by name, and registers the
 * Text component.
 */
#include "platform/ui/Text.h"

namespace pelloran {

void Text::VisitFields(FieldVisitor& v) {
  v.Field("text", text);
  v.Field("fontSize", fontSize);
  v.Field("minFontSize", minFontSize);
  v.Field("color", color);
  v.Field("alignment", alignment);
  v.Field("bold", bold);
  v.Field("wrap", wrap);
  v.Field("outline", outline);
  v.Field("raycastTarget", raycastTarget);
  v.Observe("enabled", enabled());
}

PELLORAN_REGISTER_COMPONENT(Text)

}  // namespace pelloran
