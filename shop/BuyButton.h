#pragma once
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace pelloran {

// A pack's buy button in the shop: shows the store's price once the purchase service is
// ready (the scene's text until then) and buys the pack when tapped.
class BuyButton : public Component {
  PELLORAN_COMPONENT(BuyButton)
 public:
  enum class ItemType { CoinPack1, CoinPack2, CoinPack3, CoinPack4 };

  ItemType itemType = ItemType::CoinPack1;
  Ref<Text> priceText;
  std::string defaultText;

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void Update(float deltaTime) override;
  void ClickBuy();

 private:
  // One step of the price lookup, once per frame until the service is ready.
  void LoadPriceRoutine();
  bool loadingPrice_ = false;
};

}  // namespace pelloran

PELLORAN_ENUM_NAMES(pelloran::BuyButton::ItemType, "CoinPack1", "CoinPack2", "CoinPack3", "CoinPack4");
