/*
 * Turns a win into a number of spins and plays the clip of that tier on one jingle object.
 * OnEnable stores the object in a shared reference; Play uses it and searches the scene only when
 * it is gone or inactive.
 */
#include "board/WinJingle.h"

#include <cstdlib>

#include "platform/core/Engine.h"
#include "settings/EffectSound.h"

namespace pelloran {

std::string WinJingle::ClipFor(int win, int spinCost) const {
  // A zero cost counts as 0 spins. With the default limits and a cost of -50, a win of 600 is 12
  // spins and gives "win_big", while 599 gives "win_medium".
  const double cost = std::abs(static_cast<double>(spinCost));
  const double spins = cost > 0 ? win / cost : 0;
  if (spins >= bigFromSpins) return "win_big";
  if (spins >= mediumFromSpins) return "win_medium";
  return "win_small";
}

namespace {

// The board's jingle, kept from its enabling so that a win does not search the scene for it.
Ref<WinJingle>& Current() {
  static Ref<WinJingle> current;
  return current;
}

}  // namespace

void WinJingle::Play(int win, int spinCost) {
  if (win <= 0) return;
  WinJingle* jingle = Current().get();
  if (!jingle || !jingle->IsActiveAndEnabled()) {
    jingle = Engine::Get().FindObjectOfType<WinJingle>();
    Current() = jingle;
  }
  if (jingle) PlayEffectClip(jingle->gameObject(), jingle->ClipFor(win, spinCost));
}

void WinJingle::OnEnable() { Current() = this; }

void WinJingle::VisitFields(FieldVisitor& v) {
  v.Field("mediumFromSpins", mediumFromSpins);
  v.Field("bigFromSpins", bigFromSpins);
}

std::string WinJingle::CheckLoaded(const std::vector<std::string>&) const {
  // The negated form also refuses NaN limits, for which these comparisons are false.
  if (!(mediumFromSpins > 0 && mediumFromSpins < bigFromSpins))
    return "the win tiers need 0 < mediumFromSpins < bigFromSpins";
  return {};
}

PELLORAN_REGISTER_COMPONENT(WinJingle)

}  // namespace pelloran
