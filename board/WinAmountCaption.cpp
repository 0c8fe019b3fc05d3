/*
 * Rebuilds the banner's text at each enabling from the title read once in Awake, so amounts of
 * earlier wins do not pile up. With nothing added, the plain title comes back.
 */
#include "board/WinAmountCaption.h"

#include "account/StatusGold.h"
#include "platform/core/GameObject.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Text.h"

namespace pelloran {

void WinAmountCaption::VisitFields(FieldVisitor& v) { v.Observe("title", title_); }

void WinAmountCaption::Awake() {
  if (const auto* text = gameObject().GetComponent<Text>()) title_ = text->text;
}

void WinAmountCaption::OnEnable() {
  auto* text = gameObject().GetComponent<Text>();
  if (!text) return;
  const int amount = StatusGold::statics.goldAddedSum;
  text->text = amount > 0 ? title_ + " +" + FormatNumber(amount) : title_;
}

PELLORAN_REGISTER_COMPONENT(WinAmountCaption)

}  // namespace pelloran
