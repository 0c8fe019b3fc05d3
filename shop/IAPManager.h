#pragma once
#include <set>
#include <string>

#include "menus/Singleton.h"
#include "platform/services/purchase/PurchaseTypes.h"

namespace pelloran {

// The one purchase manager: initialises the purchase service when it starts, buys the coin
// packs and credits them when the service delivers a purchase. The service's listener is
// class-wide and lives as long as the process, so a purchase delivered after a scene load
// (which removes this component) still reaches the game.
class IAPManager : public Singleton<IAPManager> {
  PELLORAN_COMPONENT(IAPManager)
 public:
  inline static const std::string COIN_PACK_1 = "coin_pack_1";
  inline static const std::string COIN_PACK_2 = "coin_pack_2";
  inline static const std::string COIN_PACK_3 = "coin_pack_3";
  inline static const std::string COIN_PACK_4 = "coin_pack_4";

  struct Statics {
    IStoreController* m_StoreController = nullptr;
    IExtensionProvider* m_StoreExtensionProvider = nullptr;
    // Transactions credited in this run whose credit the player's store could not keep: they stay
    // pending, so that the store delivers them again at a start where saving works.
    std::set<std::string> unsavedCredits;
    void Visit(FieldVisitor& v);
  };
  static Statics statics;

  void VisitFields(FieldVisitor& v) override;
  void Start() override;

  static void InitializePurchasing();
  static bool IsInitialized();
  void BuyCoinPack1() { BuyProductID(COIN_PACK_1); }
  void BuyCoinPack2() { BuyProductID(COIN_PACK_2); }
  void BuyCoinPack3() { BuyProductID(COIN_PACK_3); }
  void BuyCoinPack4() { BuyProductID(COIN_PACK_4); }
  void BuyProductID(const std::string& productId);
  // "0.99 USD"; the empty string before initialisation or for a product the store does not list.
  std::string GetProductPriceFromStore(const std::string& productId);

  // The service's callbacks, through the class-wide listener.
  static void OnInitialized(IStoreController* controller, IExtensionProvider* extensions);
  static void OnInitializeFailed(InitializationFailureReason reason);
  static PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase);
  static void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason);

  // The listener handed to the service.
  static IStoreListener& Listener();
};

}  // namespace pelloran
