/*
 * Shows the spin cost without its sign, so -50 and 50 give the same price, and rewrites it only on
 * a change.
 */
#include "menus/SpinCost.h"

#include <cstdlib>

#include "account/StatusGold.h"
#include "menus/OwnText.h"
#include "platform/text/NumberFormat.h"

namespace pelloran {

void SpinCost::VisitFields(FieldVisitor& v) { v.Observe("shown", shown_); }

void SpinCost::Refresh() {
  ShowOnOwnText(gameObject(), shown_, std::abs(StatusGold::GetSpinCost()), [](int cost) { return FormatNumber(cost); });
}

PELLORAN_REGISTER_COMPONENT(SpinCost)

}  // namespace pelloran
