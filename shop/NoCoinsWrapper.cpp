/*
 * Fills and opens the popup for a player who lacks coins. Awake copies the scene's label
 * references into class-wide statics, because ShowPopup is static and has no component at hand.
 * ShowPopup then writes the current balance and experience at each call, while the notice sound is
 * limited to one per frame.
 */
#include "shop/NoCoinsWrapper.h"

#include "account/StatusGold.h"
#include "menus/Popups.h"
#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"
#include "platform/core/Handlers.h"
#include "platform/text/NumberFormat.h"
#include "settings/EffectSound.h"
#include "shop/ShopPopupWrapper.h"

namespace pelloran {

void NoCoinsWrapper::Statics::Visit(FieldVisitor& v) {
  v.Field("labelCoinsStatic", labelCoinsStatic);
  v.Field("labelXpStatic", labelXpStatic);
}

void NoCoinsWrapper::VisitFields(FieldVisitor& v) {
  v.Field("labelCoins", labelCoins);
  v.Field("labelXp", labelXp);
}

void NoCoinsWrapper::Awake() {
  statics.labelCoinsStatic = labelCoins;
  statics.labelXpStatic = labelXp;
}

void NoCoinsWrapper::ShowPopup() {
  GameObject* popup = Popups::Open(kPopupName);
  if (!popup) return;
  const int64_t frame = Engine::Get().FrameCount();
  // An empty noticeFrame differs from any number, so the first opening sounds. Three calls in
  // frame 120 sound once; a call in frame 121 sounds again.
  if (statics.noticeFrame != frame) PlayEffectClip(*popup, "notice");
  statics.noticeFrame = frame;
  if (statics.labelCoinsStatic) statics.labelCoinsStatic->text = FormatNumber(StatusGold::GetCoinTargetCount());
  if (statics.labelXpStatic) statics.labelXpStatic->text = FormatNumber(StatusGold::GetPlayerXpCount());
}

void NoCoinsWrapper::ClosePopup() { Popups::Close(kPopupName); }

void NoCoinsWrapper::OpenShopPopup() {
  ClosePopup();
  ShopPopupWrapper::ShowPopup();
}

PELLORAN_REGISTER_COMPONENT(NoCoinsWrapper)
PELLORAN_CLASS_STATE(NoCoinsWrapper)
PELLORAN_STATIC_TAP_HANDLER(NoCoinsWrapper, ClosePopup)
PELLORAN_STATIC_TAP_HANDLER(NoCoinsWrapper, OpenShopPopup)

}  // namespace pelloran
