/*
 * Shows how many coins a purchase brought, with one of two messages. Awake copies the labels and
 * both texts into class-wide statics, from which the static open methods work without a component.
 * Both go through the same helper and differ in the message they pass.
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
  v.Field("labelMessageStatic", labelMessageStatic);
  v.Observe("savedMessageStatic", savedMessageStatic);
  v.Observe("unsavedMessageStatic", unsavedMessageStatic);
}

void PurchaseScussessfulWrapper::VisitFields(FieldVisitor& v) {
  v.Field("labelGoldPurchased", labelGoldPurchased);
  v.Field("labelMessage", labelMessage);
  v.Field("unsavedMessage", unsavedMessage);
}

// The message label's scene text is the message of a saved purchase.
void PurchaseScussessfulWrapper::Awake() {
  statics.labelGoldPurchasedStatic = labelGoldPurchased;
  statics.labelMessageStatic = labelMessage;
  // Has to be read before Open writes to the label, since Open replaces the text that serves here
  // as the saved message. Without a label the message is empty.
  statics.savedMessageStatic = labelMessage ? labelMessage->text : "";
  statics.unsavedMessageStatic = unsavedMessage;
}

namespace {

void Open(int value, const std::string& message) {
  GameObject* popup = Popups::Open(PurchaseScussessfulWrapper::kPopupName);
  // Without a popup there is no sound and no text; the credit was made before this call and is
  // unaffected.
  if (!popup) return;
  PlayEffectClip(*popup, "purchase");
  auto& statics = PurchaseScussessfulWrapper::statics;
  if (statics.labelGoldPurchasedStatic) statics.labelGoldPurchasedStatic->text = FormatNumber(value);
  // Written at each opening, so the message of an earlier purchase, saved or not, does not stay on
  // the label.
  if (statics.labelMessageStatic) statics.labelMessageStatic->text = message;
}

}  // namespace

void PurchaseScussessfulWrapper::OpenPopup(int value) { Open(value, statics.savedMessageStatic); }

void PurchaseScussessfulWrapper::OpenUnsavedPopup(int value) { Open(value, statics.unsavedMessageStatic); }

void PurchaseScussessfulWrapper::ClosePopup() { Popups::Close(kPopupName); }

void PurchaseScussessfulWrapper::GoHome() {
  // The popup is closed before HomeButton takes over.
  ClosePopup();
  HomeButton::GoHome();
}

PELLORAN_REGISTER_COMPONENT(PurchaseScussessfulWrapper)
PELLORAN_CLASS_STATE(PurchaseScussessfulWrapper)
PELLORAN_STATIC_TAP_HANDLER(PurchaseScussessfulWrapper, ClosePopup)
PELLORAN_STATIC_TAP_HANDLER(PurchaseScussessfulWrapper, GoHome)

}  // namespace pelloran
