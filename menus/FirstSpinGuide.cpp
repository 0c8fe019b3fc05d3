/*
 * Reads the spin count at start and again in every late update, enabling the object's Image only
 * while the count is 0.
 */
#include "menus/FirstSpinGuide.h"

#include "account/StatusGold.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace pelloran {

void FirstSpinGuide::VisitFields(FieldVisitor& v) { v.Observe("showing", showing_); }

void FirstSpinGuide::Refresh() {
  showing_ = StatusGold::GetSpinCount() == 0;
  if (auto* image = gameObject().GetComponent<Image>()) image->SetEnabled(showing_);
}

PELLORAN_REGISTER_COMPONENT(FirstSpinGuide)

}  // namespace pelloran
