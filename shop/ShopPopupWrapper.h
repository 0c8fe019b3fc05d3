#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace pelloran {

// The coin shop popup "Shop": the coins of each pack at the player's level.
class ShopPopupWrapper : public Component {
  PELLORAN_COMPONENT(ShopPopupWrapper)
 public:
  static constexpr const char* kPopupName = "Shop";

  struct Statics {
    Ref<Text> textCoinPack1Static;
    Ref<Text> textCoinPack2Static;
    Ref<Text> textCoinPack3Static;
    Ref<Text> textCoinPack4Static;
    void Visit(FieldVisitor& v);
  };
  static inline Statics statics;

  Ref<Text> textCoinPack1;
  Ref<Text> textCoinPack2;
  Ref<Text> textCoinPack3;
  Ref<Text> textCoinPack4;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;

  static void ShowPopup();
};

// The shop's close button.
class ShopButtonClose : public Component, public Tappable {
  PELLORAN_COMPONENT(ShopButtonClose)
 public:
  void OnTap() override;
};

}  // namespace pelloran
