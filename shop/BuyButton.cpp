/*
 * Shows a coin pack's store price and starts its purchase. Start keeps the scene's text and makes
 * a first lookup; Update repeats it each frame until IAPManager is initialized, and then stops.
 * The price lookup and the purchase share one mapping from item type to product id.
 */
#include "shop/BuyButton.h"

#include "platform/core/Handlers.h"
#include "shop/IAPManager.h"

namespace pelloran {
namespace {

const std::string* ProductOf(BuyButton::ItemType type) {
  switch (type) {
    case BuyButton::ItemType::CoinPack1:
      return &IAPManager::COIN_PACK_1;
    case BuyButton::ItemType::CoinPack2:
      return &IAPManager::COIN_PACK_2;
    case BuyButton::ItemType::CoinPack3:
      return &IAPManager::COIN_PACK_3;
    case BuyButton::ItemType::CoinPack4:
      return &IAPManager::COIN_PACK_4;
  }
  // Reached only by a value outside the enumeration; the price then falls back to the scene's text
  // and a tap buys nothing.
  return nullptr;
}

}  // namespace

void BuyButton::VisitFields(FieldVisitor& v) {
  v.Field("itemType", itemType);
  v.Field("priceText", priceText);
  v.Field("defaultText", defaultText);
  v.Observe("loadingPrice", loadingPrice_);
}

void BuyButton::Start() {
  // Must be saved before the lookup, which may overwrite the label at once.
  if (priceText) defaultText = priceText->text;
  loadingPrice_ = true;
  LoadPriceRoutine();
}

void BuyButton::Update(float) {
  if (loadingPrice_) LoadPriceRoutine();
}

// An empty price (a product the store does not list) leaves the scene's text.
void BuyButton::LoadPriceRoutine() {
  IAPManager* manager = IAPManager::Instance();
  if (!manager->IsInitialized()) return;
  loadingPrice_ = false;
  const std::string* product = ProductOf(itemType);
  const std::string price = product ? manager->GetProductPriceFromStore(*product) : defaultText;
  if (priceText) priceText->text = price.empty() ? defaultText : price;
}

void BuyButton::ClickBuy() {
  if (const std::string* product = ProductOf(itemType)) IAPManager::Instance()->BuyProductID(*product);
}

PELLORAN_REGISTER_COMPONENT(BuyButton)
PELLORAN_TAP_HANDLER(BuyButton, ClickBuy)

}  // namespace pelloran
