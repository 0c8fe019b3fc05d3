#include "platform/ui/FollowAlpha.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pelloran {

void FollowAlpha::Awake() {
  if (!source && gameObject().parent()) source = gameObject().parent()->GetComponent<Image>();
}

void FollowAlpha::Update(float) {
  if (!source) return;
  const float alpha = source->color.a;
  if (auto* text = gameObject().GetComponent<Text>()) text->color.a = alpha;
  if (auto* image = gameObject().GetComponent<Image>()) image->color.a = alpha;
}

PELLORAN_REGISTER_COMPONENT(FollowAlpha)

}  // namespace pelloran
