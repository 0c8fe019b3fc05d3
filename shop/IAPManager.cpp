/*
 * Connects the purchase service to the coin balance. Start registers the four coin packs together
 * with a process-long listener, and the service's answer brings the controller that buying and
 * price lookup need. BuyProductID merely starts a purchase; the coins are credited in
 * ProcessPurchase, whose return value tells the store whether the transaction is finished or must
 * be delivered again. The controller, the extensions and the set of unsaved transactions are
 * class-wide state shared by these static callbacks.
 */
#include "shop/IAPManager.h"

#include <clocale>

#include "account/StatusGold.h"
#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/services/purchase/PurchaseService.h"
#include "shop/CoinPackCredit.h"
#include "shop/PurchaseScussessfulWrapper.h"

namespace pelloran {
namespace {

// Forwards each callback to a static method of IAPManager, so none of them needs a living
// component.
class ClassWideListener : public IStoreListener {
 public:
  void OnInitialized(IStoreController* controller, IExtensionProvider* extensions) override {
    IAPManager::OnInitialized(controller, extensions);
  }
  void OnInitializeFailed(InitializationFailureReason reason) override { IAPManager::OnInitializeFailed(reason); }
  PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) override {
    return IAPManager::ProcessPurchase(purchase);
  }
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
    IAPManager::OnPurchaseFailed(product, reason);
  }
};

// The coins of pack 1 to 4 at the current level; 0 for any other product.
int PackValue(const std::string& productId) {
  if (productId == IAPManager::COIN_PACK_1) return StatusGold::GetCoinpackValue1();
  if (productId == IAPManager::COIN_PACK_2) return StatusGold::GetCoinpackValue2();
  if (productId == IAPManager::COIN_PACK_3) return StatusGold::GetCoinpackValue3();
  if (productId == IAPManager::COIN_PACK_4) return StatusGold::GetCoinpackValue4();
  // ProcessPurchase takes 0 as the sign of an unknown product and credits nothing for it.
  return 0;
}

// The decimal written with the current culture's decimal mark.
std::string LocalDecimal(const Decimal& value) {
  std::string text = value.ToString();
  const char* mark = std::localeconv()->decimal_point;
  // With a decimal comma "0.99" becomes "0,99"; a text without a dot, or an empty mark, leaves the
  // number as it is.
  const auto dot = text.find('.');
  if (dot != std::string::npos && mark && *mark) text.replace(dot, 1, mark);
  return text;
}

// The coins are already in the balance; a missing popup must not undo the purchase's answer.
void ShowCredit(int value, bool saved) {
  try {
    if (saved)
      PurchaseScussessfulWrapper::OpenPopup(value);
    else
      PurchaseScussessfulWrapper::OpenUnsavedPopup(value);
    // Skipped when the popup call throws; the error is then logged and the caller still returns
    // its answer to the store.
    StatusGold::CloseShop();
  } catch (const std::exception& e) {
    Log::Error(std::string("ProcessPurchase: the purchase is credited but its popup failed: ") + e.what());
  }
}

}  // namespace

IAPManager::Statics IAPManager::statics;

void IAPManager::Statics::Visit(FieldVisitor& v) {
  v.Observe("m_StoreController", m_StoreController != nullptr);
  v.Observe("m_StoreExtensionProvider", m_StoreExtensionProvider != nullptr);
  v.Observe("unsavedCredits", std::vector<std::string>(unsavedCredits.begin(), unsavedCredits.end()));
  v.Observe("COIN_PACK_1", COIN_PACK_1);
  v.Observe("COIN_PACK_2", COIN_PACK_2);
  v.Observe("COIN_PACK_3", COIN_PACK_3);
  v.Observe("COIN_PACK_4", COIN_PACK_4);
}

void IAPManager::VisitFields(FieldVisitor& v) {
  Singleton<IAPManager>::VisitFields(v);
  v.Observe("initialized", IsInitialized());
}

IStoreListener& IAPManager::Listener() {
  // The service is handed this object's address, so it must outlive every component; a
  // function-local static does.
  static ClassWideListener listener;
  return listener;
}

void IAPManager::Start() {
  // The controller is class-wide, so a component started by a later scene finds it set and does
  // not initialise again.
  if (!statics.m_StoreController) InitializePurchasing();
}

void IAPManager::InitializePurchasing() {
  if (IsInitialized()) return;
  ConfigurationBuilder builder;
  for (const std::string* id : {&COIN_PACK_1, &COIN_PACK_2, &COIN_PACK_3, &COIN_PACK_4})
    builder.AddProduct(*id, ProductType::Consumable);
  PurchaseService::Initialize(&Listener(), builder);
}

bool IAPManager::IsInitialized() { return statics.m_StoreController && statics.m_StoreExtensionProvider; }

void IAPManager::BuyProductID(const std::string& productId) {
  if (!IsInitialized()) {
    Log::Info("BuyProductID FAIL. Not initialized.");
    return;
  }
  const Product* product = statics.m_StoreController->products().WithID(productId);
  // Nothing is credited here: the outcome comes back through the listener, as ProcessPurchase or
  // OnPurchaseFailed.
  if (product && product->availableToPurchase) {
    Log::Info("Purchasing product asychronously: '" + product->definition.id + "'");
    statics.m_StoreController->InitiatePurchase(*product);
  } else {
    Log::Info("BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
  }
}

std::string IAPManager::GetProductPriceFromStore(const std::string& productId) {
  if (!statics.m_StoreController) return "";
  const Product* product = statics.m_StoreController->products().WithID(productId);
  if (!product) return "";
  return LocalDecimal(product->metadata.localizedPrice) + " " + product->metadata.isoCurrencyCode;
}

void IAPManager::OnInitialized(IStoreController* controller, IExtensionProvider* extensions) {
  Log::Info("OnInitialized: PASS");
  // Both pointers are kept without ownership; nothing here deletes them. IsInitialized needs both.
  statics.m_StoreController = controller;
  statics.m_StoreExtensionProvider = extensions;
}

void IAPManager::OnInitializeFailed(InitializationFailureReason reason) {
  // Stores nothing, so while the controller is still null the next Start tries the initialisation
  // again.
  Log::Info(std::string("OnInitializeFailed InitializationFailureReason:") + EnumName(reason));
}

PurchaseProcessingResult IAPManager::ProcessPurchase(const PurchaseEventArgs& purchase) {
  const Product& product = purchase.purchasedProduct;
  const std::string& id = product.definition.id;
  // Read once, before the credit, so that the balance and the popup get the same number.
  const int value = PackValue(id);
  if (value == 0) {
    Log::Info("ProcessPurchase: FAIL. Unrecognized product: '" + id + "'");
    return PurchaseProcessingResult::Complete;
  }
  Log::Info("ProcessPurchase: PASS. Product: '" + id + "'");
  const std::string& transaction = product.transactionID;
  // Must come before CreditCoinPack. A second delivery in this run would otherwise be credited
  // again or, if its id can already be read back, be answered with Complete, and the store would
  // stop delivering coins that were not saved. The set lives in memory alone, so the next process
  // starts without it and can credit the transaction anew.
  if (statics.unsavedCredits.count(transaction)) {
    Log::Info("ProcessPurchase: transaction '" + transaction +
              "' is credited for this run but not saved; it stays pending");
    return PurchaseProcessingResult::Pending;
  }
  switch (CreditCoinPack(transaction, value)) {
    case CoinPackCredit::CreditedBefore:
      Log::Info("ProcessPurchase: transaction '" + transaction + "' was credited before");
      return PurchaseProcessingResult::Complete;
    case CoinPackCredit::NotSaved:
      Log::Error("ProcessPurchase: the credit of transaction '" + transaction +
                 "' could not be saved; it stays pending, to be delivered again at the next start");
      // An empty id stays out of the set: it would make each later purchase without an id look
      // credited already.
      if (!transaction.empty()) statics.unsavedCredits.insert(transaction);
      ShowCredit(value, false);
      return PurchaseProcessingResult::Pending;
    case CoinPackCredit::Credited:
      break;
  }
  ShowCredit(value, true);
  return PurchaseProcessingResult::Complete;
}

void IAPManager::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
  // Logs the store's own id for the product, which can differ from the id in the other messages;
  // the balance is not touched.
  Log::Info("OnPurchaseFailed: FAIL. Product: '" + product.definition.storeSpecificId +
            "', PurchaseFailureReason: " + EnumName(reason));
}

PELLORAN_REGISTER_COMPONENT(IAPManager)
PELLORAN_CLASS_STATE(IAPManager)

}  // namespace pelloran
