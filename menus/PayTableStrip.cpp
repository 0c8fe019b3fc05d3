/*
 * Redraws the pay sets only when the player's level differs from the one drawn last; the initial
 * -1 makes the first call draw.
 */
#include "menus/PayTableStrip.h"

#include "account/StatusGold.h"
#include "menus/InfoPage.h"
#include "platform/core/GameObject.h"

namespace pelloran {

void PayTableStrip::VisitFields(FieldVisitor& v) { v.Observe("shownLevel", shownLevel_); }

void PayTableStrip::Refresh() {
  const int level = StatusGold::GetPlayerLevel();
  if (level == shownLevel_) return;
  ShowPaySets(gameObject());
  shownLevel_ = level;
}

PELLORAN_REGISTER_COMPONENT(PayTableStrip)

}  // namespace pelloran
