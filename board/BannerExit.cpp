/*
 * Each fixed step turns the alpha of the banner's image into a pose of scale, offset and alpha,
 * and leaves the image itself untouched. Once begun, the exit runs on even if that alpha climbs
 * again, until OnEnable resets it.
 */
#include "board/BannerExit.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace pelloran {

void BannerExit::VisitFields(FieldVisitor& v) {
  v.Field("leaveBelowAlpha", leaveBelowAlpha);
  v.Field("exitSeconds", exitSeconds);
  v.Field("exitScale", exitScale);
  v.Field("exitRise", exitRise);
  v.Field("exitFades", exitFades);
  v.Observe("leaving", leftFor_ >= 0);
}

void BannerExit::Awake() {
  image_ = gameObject().GetComponent<Image>();
  pose_ = gameObject().GetComponent<MotionPose>();
  if (!pose_) pose_ = gameObject().AddComponent<MotionPose>();
}

void BannerExit::FixedUpdate(float stepSeconds) {
  if (!image_) return;
  const float faded = image_->color.a;
  if (leftFor_ < 0 && faded < leaveBelowAlpha) leftFor_ = 0;
  if (leftFor_ >= 0) leftFor_ += stepSeconds;
  const float gone = exitSeconds > 0 ? std::clamp(std::max(leftFor_, 0.0f) / exitSeconds, 0.0f, 1.0f) : 1.0f;
  // Cancels the image's own fade: at alpha 0.8 the factor is 1.25, and 0.8 * 1.25 gives 1. At
  // alpha 0 there is nothing to divide by.
  const float opaque = faded > 0 ? 1 / faded : 1;
  const float scale = 1 + (exitScale - 1) * gone;
  pose_->pose.scale = {scale, scale};
  pose_->pose.offset = {0, -exitRise * gameObject().rect.sizeDelta.y * gone};
  // An opaque banner on its way out is drawn from the picture it already has: only its place changes.
  pose_->pose.alpha = exitFades ? opaque * (1 - gone) : (gone < 1 ? opaque : 0);
}

PELLORAN_REGISTER_COMPONENT(BannerExit)

}  // namespace pelloran
