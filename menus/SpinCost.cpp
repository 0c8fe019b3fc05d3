#include "menus/SpinCost.h"

#include <cstdlib>

#include "account/StatusGold.h"
#include "platform/core/GameObject.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Text.h"

namespace pelloran {

void SpinCost::VisitFields(FieldVisitor& v) { v.Observe("shown", shown_); }

void SpinCost::Refresh() {
  const int cost = std::abs(StatusGold::GetSpinCost());
  if (cost == shown_) return;
  auto* text = gameObject().GetComponent<Text>();
  if (!text) return;
  text->text = FormatNumber(cost);
  shown_ = cost;
}

PELLORAN_REGISTER_COMPONENT(SpinCost)

}  // namespace pelloran
