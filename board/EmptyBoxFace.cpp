#include "board/EmptyBoxFace.h"

#include "platform/core/GameObject.h"
#include "settings/EffectSound.h"

namespace pelloran {

void EmptyBoxFace::VisitFields(FieldVisitor& v) {
  v.Field("box", box);
  v.Field("face", face);
  v.Field("showAfterSeconds", showAfterSeconds);
  v.Observe("emptyFor", emptyFor_);
}

void EmptyBoxFace::Awake() {
  if (!box) box = gameObject().GetComponent<GameBoxBase>();
  if (box) box->WatchState(*this);
}

void EmptyBoxFace::Update(float frameSeconds) {
  const bool empty = box && box->state == GameBoxBase::State::OpenedNoPrize;
  emptyFor_ = empty ? emptyFor_ + frameSeconds : 0;
  const bool shown = empty && emptyFor_ >= showAfterSeconds;
  if (face && face->activeSelf() != shown) {
    face->SetActive(shown);
    if (shown) PlayEffectClip(gameObject(), "miss");
  }
  // Only an empty box shows the face, and the box wakes it at each change of its state.
  if (box && !empty) Sleep();
}

PELLORAN_REGISTER_COMPONENT(EmptyBoxFace)

}  // namespace pelloran
