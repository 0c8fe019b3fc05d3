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
  face_ = gameObject().GetComponent<Image>();
  if (!clip) clip = gameObject().GetComponent<MotionClip>();
  if (box_) box_->WatchState(*this);
}

// Runs after the box's own step in the same frame, so the face never shows a frame at full size first.
void BoxContentPop::Update(float) {
  if (!box_ || !face_) return;
  const bool shown = face_->color.a > 0;
  if (shown && !faceShown_ && !box_->AtRest() && clip) clip->Play();
  faceShown_ = shown;
  if (box_->AtRest()) Sleep();
}

PELLORAN_REGISTER_COMPONENT(BoxContentPop)

}  // namespace pelloran
