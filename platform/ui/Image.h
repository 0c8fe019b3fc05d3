#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// A picture filling its object's rectangle, tinted by a colour with alpha.
class Image : public Component {
  PELLORAN_COMPONENT(Image)
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial };

  SpriteRef sprite;
  Color color;
  bool raycastTarget = true;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;

  void VisitFields(FieldVisitor& v) override;
};

// Clips the object's children to its own image's shape (round avatar pictures).
class Mask : public Component {
  PELLORAN_COMPONENT(Mask)
 public:
  bool round = true;
  void VisitFields(FieldVisitor& v) override { v.Field("round", round); }
};

}  // namespace pelloran

PELLORAN_ENUM_NAMES(pelloran::Image::FillMethod, "None", "Horizontal", "Vertical", "Radial");
