#include "board/BoxContentPop.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace pelloran {

void BoxContentPop::VisitFields(FieldVisitor& v) {
  v.Field("clip", clip);
  v.Observe("popping", clip && clip->playing());
}

void BoxContentPop::Awake() {
  box_ = gameObject().GetComponent<GameBoxBase>();
  if (!clip) clip = gameObject().GetComponent<MotionClip>();
}

// Runs after the box's own step in the same frame, so the face never shows a frame at full size first.
void BoxContentPop::Update(float) {
  const auto* face = gameObject().GetComponent<Image>();
  if (!box_ || !face) return;
  const bool shown = face->color.a > 0;
  if (shown && !faceShown_ && box_->state != GameBoxBase::State::Unopened && clip) clip->Play();
  faceShown_ = shown;
}

PELLORAN_REGISTER_COMPONENT(BoxContentPop)

}  // namespace pelloran
