#pragma once
#include "board/GameBoxBase.h"
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The sound of a box that opened empty: once the puff has thinned (with the "nothing"
// face), the "miss" clip of the box plays, once per opening. It only watches the box.
class MissSound : public Component {
  PELLORAN_COMPONENT(MissSound)
 public:
  Ref<GameBoxBase> box;  // the box on this object when the scene names none
  float afterSeconds = 0.3f;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate(float stepSeconds) override;

 private:
  float emptyFor_ = 0;
  bool played_ = false;
};

}  // namespace pelloran
