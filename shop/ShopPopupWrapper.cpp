/*
 * Fills the coin shop popup with what each pack is worth. One table, kPackLabels, pairs the label
 * fields with their class-wide copies and serves both Visit functions and Awake, so the three
 * cannot drift apart. ShowPopup then writes through the copies.
 */
#include "shop/ShopPopupWrapper.h"

#include "account/StatusGold.h"
#include "menus/Popups.h"
#include "platform/core/ClassState.h"
#include "platform/core/CopiedFields.h"
#include "platform/core/Handlers.h"
#include "platform/text/NumberFormat.h"

namespace pelloran {
namespace {

void Show(const Ref<Text>& label, int coins) {
  if (label) label->text = FormatNumber(coins);
}

}  // namespace

namespace {

// The four pack labels, copied into class-wide copies at creation.
#define COPIED(field) PELLORAN_COPIED_FIELD(ShopPopupWrapper, field, field##Static, Creation)
// COPIED(textCoinPack1) pairs that field with textCoinPack1Static. A new pack label needs an entry
// here, or it is neither visited nor copied.
constexpr CopiedFieldTable kPackLabels(COPIED(textCoinPack1), COPIED(textCoinPack2), COPIED(textCoinPack3),
                                       COPIED(textCoinPack4));
#undef COPIED

}  // namespace

void ShopPopupWrapper::Statics::Visit(FieldVisitor& v) { kPackLabels.VisitCopies(v, *this); }

void ShopPopupWrapper::VisitFields(FieldVisitor& v) { kPackLabels.VisitFields(v, *this); }

void ShopPopupWrapper::Awake() { kPackLabels.Copy(*this, statics, CopyWhen::Creation); }

void ShopPopupWrapper::ShowPopup() {
  if (!Popups::Open(kPopupName)) return;
  // The values are read at every opening, so they follow the player's level.
  Show(statics.textCoinPack1Static, StatusGold::GetCoinpackValue1());
  Show(statics.textCoinPack2Static, StatusGold::GetCoinpackValue2());
  Show(statics.textCoinPack3Static, StatusGold::GetCoinpackValue3());
  Show(statics.textCoinPack4Static, StatusGold::GetCoinpackValue4());
}

void ShopButtonClose::OnTap() { Popups::Close(ShopPopupWrapper::kPopupName); }

PELLORAN_REGISTER_COMPONENT(ShopPopupWrapper)
PELLORAN_REGISTER_COMPONENT(ShopButtonClose)
PELLORAN_CLASS_STATE(ShopPopupWrapper)
PELLORAN_STATIC_TAP_HANDLER(ShopPopupWrapper, ShowPopup)

}  // namespace pelloran
