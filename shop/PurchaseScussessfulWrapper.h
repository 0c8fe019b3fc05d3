#pragma once
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace pelloran {

// The popup "PurchaseSuccessful": the coins a purchase brought. When the player's store could not
// save them, its message says so (`unsavedMessage`, from the scene): the coins last for this run,
// and the store delivers the purchase again at a start where saving works.
class PurchaseScussessfulWrapper : public Component {
  PELLORAN_COMPONENT(PurchaseScussessfulWrapper)
 public:
  static constexpr const char* kPopupName = "PurchaseSuccessful";

  struct Statics {
    Ref<Text> labelGoldPurchasedStatic;
    Ref<Text> labelMessageStatic;
    std::string savedMessageStatic;
    std::string unsavedMessageStatic;
    void Visit(FieldVisitor& v);
  };
  static inline Statics statics;

  Ref<Text> labelGoldPurchased;
  Ref<Text> labelMessage;
  std::string unsavedMessage;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;

  static void OpenPopup(int value);
  static void OpenUnsavedPopup(int value);
  static void ClosePopup();
  static void GoHome();
};

}  // namespace pelloran
