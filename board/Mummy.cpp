/*
 * Passes the mummy track's steps on to one animator, which Start stores in the class statics for
 * the three static calls. Each call goes through Animate, which does nothing on boards without the
 * side character.
 */
#include "board/Mummy.h"

#include "board/GameWrapper.h"
#include "board/SkipMissing.h"
#include "platform/core/ClassState.h"
#include "platform/core/GameObject.h"

namespace pelloran {

namespace {
constexpr const char* kWalk = "boolMummyWalk";
constexpr const char* kAttack = "goMummyAttack";

template <class Play>
void Animate(Play play) {
  if (!GameWrapper::statics.EnableSideCharacterStatic) return;
  // Dereferencing inside the action lets SkipMissing catch a missing animator, so the caller's
  // opening goes on.
  SkipMissing("the mummy's animation", [&] { play(*Mummy::statics.animator); });
}
}  // namespace

void Mummy::Start() { statics.animator = gameObject().GetComponent<Animator>(); }

void Mummy::AnimateWalk() {
  Animate([](Animator& animator) { animator.SetBool(kWalk, true); });
}

void Mummy::AnimateAttack() {
  Animate([](Animator& animator) {
    animator.SetBool(kWalk, false);
    animator.SetTrigger(kAttack);
  });
}

void Mummy::AnimateIdle() {
  Animate([](Animator& animator) {
    // Withdraws an attack trigger that is still pending, so that it cannot start after the return
    // to idle.
    animator.ResetTrigger(kAttack);
    animator.SetBool(kWalk, false);
  });
}

PELLORAN_REGISTER_COMPONENT(Mummy)
PELLORAN_CLASS_STATE(Mummy)

}  // namespace pelloran
