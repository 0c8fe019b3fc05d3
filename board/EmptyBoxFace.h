#pragma once
#include "board/GameBoxBase.h"
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The "nothing" face of a box that opened empty: once the puff has thinned, the
// face object shows (its own motion pops it in) with the box's "miss" sound, once
// per opening, until the box closes. It only watches the box; the box's states and
// timings are its own.
class EmptyBoxFace : public Component {
  PELLORAN_COMPONENT(EmptyBoxFace)
 public:
  Ref<GameBoxBase> box;  // the box on this object when the scene names none
  Ref<GameObject> face;
  float showAfterSeconds = 0.3f;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void Update(float frameSeconds) override;

 private:
  float emptyFor_ = 0;
};

}  // namespace pelloran
