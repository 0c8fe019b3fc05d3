/*
 * Announces bought coins in a popup and offers the way home. Awake publishes the label class-wide
 * for the static OpenPopup, which only displays the amount; the crediting is already done by the
 * caller, IAPManager.
 */
#include "shop/PurchaseScussessfulWrapper.h"

#include "board/HomeButton.h"
#include "menus/Popups.h"
#include "platform/core/ClassState.h"
#include "platform/core/Handlers.h"
#include "platform/text/NumberFormat.h"
#include "settings/EffectSound.h"

namespace pelloran {

void PurchaseScussessfulWrapper::Statics::Visit(FieldVisitor& v) {
  v.Field("labelGoldPurchasedStatic", labelGoldPurchasedStatic);
}

void PurchaseScussessfulWrapper::VisitFields(FieldVisitor& v) { v.Field("labelGoldPurchased", labelGoldPurchased); }

void PurchaseScussessfulWrapper::Awake() { statics.labelGoldPurchasedStatic = labelGoldPurchased; }

void PurchaseScussessfulWrapper::OpenPopup(int value) {
  GameObject* popup = Popups::Open(kPopupName);
  // Without a popup there is no sound and no text, and the caller is not told.
  if (!popup) return;
  PlayEffectClip(*popup, "purchase");
  if (statics.labelGoldPurchasedStatic) statics.labelGoldPurchasedStatic->text = FormatNumber(value);
}

void PurchaseScussessfulWrapper::ClosePopup() { Popups::Close(kPopupName); }

void PurchaseScussessfulWrapper::GoHome() {
  // The popup is closed before HomeButton takes over, so it is not left open on the way home.
  ClosePopup();
  HomeButton::GoHome();
}

PELLORAN_REGISTER_COMPONENT(PurchaseScussessfulWrapper)
PELLORAN_CLASS_STATE(PurchaseScussessfulWrapper)
PELLORAN_STATIC_TAP_HANDLER(PurchaseScussessfulWrapper, ClosePopup)
PELLORAN_STATIC_TAP_HANDLER(PurchaseScussessfulWrapper, GoHome)

}  // namespace pelloran
