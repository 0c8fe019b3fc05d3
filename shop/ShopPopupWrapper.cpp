#include "shop/ShopPopupWrapper.h"

#include "account/StatusGold.h"
#include "menus/Popups.h"
#include "platform/core/ClassState.h"
#include "platform/core/Handlers.h"
#include "platform/text/NumberFormat.h"

namespace pelloran {
namespace {

void Show(const Ref<Text>& label, int coins) {
  if (label) label->text = FormatNumber(coins);
}

}  // namespace

void ShopPopupWrapper::Statics::Visit(FieldVisitor& v) {
  v.Field("textCoinPack1Static", textCoinPack1Static);
  v.Field("textCoinPack2Static", textCoinPack2Static);
  v.Field("textCoinPack3Static", textCoinPack3Static);
  v.Field("textCoinPack4Static", textCoinPack4Static);
}

void ShopPopupWrapper::VisitFields(FieldVisitor& v) {
  v.Field("textCoinPack1", textCoinPack1);
  v.Field("textCoinPack2", textCoinPack2);
  v.Field("textCoinPack3", textCoinPack3);
  v.Field("textCoinPack4", textCoinPack4);
}

void ShopPopupWrapper::Awake() {
  statics.textCoinPack1Static = textCoinPack1;
  statics.textCoinPack2Static = textCoinPack2;
  statics.textCoinPack3Static = textCoinPack3;
  statics.textCoinPack4Static = textCoinPack4;
}

void ShopPopupWrapper::ShowPopup() {
  if (!Popups::Open(kPopupName)) return;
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
