#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace pelloran {

// The popup "NoCoins" that a refused spin opens: the balance, the experience and the way to the shop.
class NoCoinsWrapper : public Component {
  PELLORAN_COMPONENT(NoCoinsWrapper)
 public:
  static constexpr const char* kPopupName = "NoCoins";

  struct Statics {
    Ref<Text> labelCoinsStatic;
    Ref<Text> labelXpStatic;
    void Visit(FieldVisitor& v);
  };
  static inline Statics statics;

  Ref<Text> labelCoins;
  Ref<Text> labelXp;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;

  static void ShowPopup();
  static void ClosePopup();
  static void OpenShopPopup();
};

}  // namespace pelloran
