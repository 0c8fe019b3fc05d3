/*
 * Declares the popup that reports a purchase's coins. Its open, close and home actions are static,
 * so IAPManager can call OpenPopup without holding a component.
 */
#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace pelloran {

// The popup "PurchaseSuccessful": the coins a purchase brought.
class PurchaseScussessfulWrapper : public Component {
  PELLORAN_COMPONENT(PurchaseScussessfulWrapper)
 public:
  static constexpr const char* kPopupName = "PurchaseSuccessful";

  struct Statics {
    Ref<Text> labelGoldPurchasedStatic;
    void Visit(FieldVisitor& v);
  };
  static inline Statics statics;

  // Set through VisitFields; Awake must copy it before OpenPopup can write to it.
  Ref<Text> labelGoldPurchased;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;

  static void OpenPopup(int value);
  static void ClosePopup();
  static void GoHome();
};

}  // namespace pelloran
