/*
 * Hands an image's settings to the field visitor and registers Image, Mask and Canvas together,
 * the last two having their VisitFields in their headers.
 */
#include "platform/ui/Image.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Sprites.h"

namespace pelloran {

void Image::VisitFields(FieldVisitor& v) {
  v.Field("sprite", sprite);
  v.Field("color", color);
  v.Field("raycastTarget", raycastTarget);
  v.Field("preserveAspect", preserveAspect);
  v.Field("fillMethod", fillMethod);
  v.Field("fillAmount", fillAmount);
  v.Observe("enabled", enabled());
}

PELLORAN_REGISTER_COMPONENT(Image)
PELLORAN_REGISTER_COMPONENT(Mask)
PELLORAN_REGISTER_COMPONENT(Canvas)

}  // namespace pelloran
