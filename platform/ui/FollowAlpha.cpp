/*
 * Copies the source image's alpha on each update to the text and image that Awake found on the
 * same object, leaving their other colour channels alone.
 */
#include "platform/ui/FollowAlpha.h"

#include "platform/core/GameObject.h"

namespace pelloran {

void FollowAlpha::Awake() {
  if (!source && gameObject().parent()) source = gameObject().parent()->GetComponent<Image>();
  text_ = gameObject().GetComponent<Text>();
  image_ = gameObject().GetComponent<Image>();
}

void FollowAlpha::Update(float) {
  if (!source) return;
  const float alpha = source->color.a;
  if (text_) text_->color.a = alpha;
  if (image_) image_->color.a = alpha;
}

PELLORAN_REGISTER_COMPONENT(FollowAlpha)

}  // namespace pelloran
