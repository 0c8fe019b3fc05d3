#include "menus/SpinCost.h"

#include "account/StatusGold.h"
#include "menus/OwnText.h"
#include "platform/text/NumberFormat.h"

namespace pelloran {

void SpinCost::VisitFields(FieldVisitor& v) { v.Observe("shown", shown_); }

// The cost is negative; at the highest levels it is INT_MIN, whose price only a wider int holds.
void SpinCost::Refresh() {
  const long long price = -static_cast<long long>(StatusGold::GetSpinCost());
  ShowOnOwnText(gameObject(), shown_, price, [](long long cost) { return FormatNumber(cost); });
}

PELLORAN_REGISTER_COMPONENT(SpinCost)

}  // namespace pelloran
