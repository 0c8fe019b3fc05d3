#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// A sprite drawn in its object's rectangle (characters, the boxes' animations).
class SpriteRenderer : public Component {
  PELLORAN_COMPONENT(SpriteRenderer)
 public:
  SpriteRef sprite;
  Color color;
  bool flipX = false;

  void VisitFields(FieldVisitor& v) override {
    v.Field("sprite", sprite);
    v.Field("color", color);
    v.Field("flipX", flipX);
    v.Observe("enabled", enabled());
  }
};

}  // namespace pelloran
