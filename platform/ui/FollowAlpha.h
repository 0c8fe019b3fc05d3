#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pelloran {

// Keeps the alpha of this object's text or image equal to another image's, so
// that a caption fades together with the picture it is written on.
class FollowAlpha : public Component {
  PELLORAN_COMPONENT(FollowAlpha)
 public:
  // The image to follow; the parent's image when the scene names none.
  Ref<Image> source;

  void VisitFields(FieldVisitor& v) override { v.Field("source", source); }
  void Awake() override;
  void Update(float frameSeconds) override;
  void OnEnable() override { Update(0); }

 private:
  // This object's own, found once: components stay as long as their object.
  Text* text_ = nullptr;
  Image* image_ = nullptr;
};

}  // namespace pelloran
