#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Animator.h"

namespace pelloran {

// The mummy of the boards with the mummy track: it walks while openings bring
// no win and attacks at its tenth step. Its animations stay silent on boards
// without the track.
class Mummy : public Component {
  PELLORAN_COMPONENT(Mummy)
 public:
  struct Statics {
    Ref<Animator> animator;
    void Visit(FieldVisitor& v) { v.Field("animator", animator); }
  };
  static inline Statics statics;

  void Start() override;

  static void AnimateWalk();
  static void AnimateAttack();
  static void AnimateIdle();
};

}  // namespace pelloran
