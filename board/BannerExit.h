#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/MotionPose.h"

namespace pelloran {

// A win banner leaves cleanly instead of lingering half-transparent over the
// boxes: while the board fades the banner's image, the banner is drawn fully
// opaque; once the fade passes `leaveBelowAlpha` it leaves over `exitSeconds`,
// swelling to `exitScale`, rising by `exitRise` of its own heights and, with
// `exitFades`, fading out; then it stays gone until it shows again. The fade
// itself, which the board keeps and times, runs on unchanged underneath.
class BannerExit : public Component {
  PELLORAN_COMPONENT(BannerExit)
 public:
  float leaveBelowAlpha = 0.6f;
  float exitSeconds = 0.25f;
  float exitScale = 1.25f;
  float exitRise = 0;
  bool exitFades = true;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override { leftFor_ = -1; }
  void FixedUpdate(float stepSeconds) override;

 private:
  Image* image_ = nullptr;
  MotionPose* pose_ = nullptr;
  float leftFor_ = -1;  // seconds since the banner began to leave; below 0 while it stays
};

}  // namespace pelloran
