#pragma once
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/numeric/Decimal.h"

namespace pelloran {

// The platform's in-app purchase service as the game sees it. A store (the
// sandbox on the desktop, a phone's store later) implements the controller and
// calls the listener back on the main thread, from the engine loop.

enum class ProductType { Consumable };

enum class InitializationFailureReason { ServiceUnavailable, NoProducts };

enum class PurchaseFailureReason { Cancelled, Declined, PurchaseInFlight, ProductUnavailable };

enum class PurchaseProcessingResult { Complete, Pending };

struct ProductDefinition {
  std::string id;               // the game's id, the same in every store
  std::string storeSpecificId;  // the id the store console knows
  ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
  Decimal localizedPrice;
  std::string isoCurrencyCode;  // ISO 4217
};

struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool availableToPurchase = false;
  std::string transactionID;  // set on the copy that a purchase delivers
};

class ProductCollection {
 public:
  explicit ProductCollection(std::vector<Product> all = {}) : all_(std::move(all)) {}
  const std::vector<Product>& all() const { return all_; }
  // The product with this id, or null.
  const Product* WithID(const std::string& id) const;

 private:
  std::vector<Product> all_;
};

struct PurchaseEventArgs {
  Product purchasedProduct;
};

// What the game asks the store for: its product ids and their types.
class ConfigurationBuilder {
 public:
  ConfigurationBuilder& AddProduct(const std::string& id, ProductType type);
  const std::vector<ProductDefinition>& products() const { return products_; }

 private:
  std::vector<ProductDefinition> products_;
};

class IStoreController {
 public:
  virtual ~IStoreController() = default;
  virtual const ProductCollection& products() const = 0;
  virtual void InitiatePurchase(const Product& product) = 0;
};

// Store-specific extras; the game only keeps it.
class IExtensionProvider {
 public:
  virtual ~IExtensionProvider() = default;
};

class IStoreListener {
 public:
  virtual ~IStoreListener() = default;
  virtual void OnInitialized(IStoreController* controller, IExtensionProvider* extensions) = 0;
  virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
  virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) = 0;
  virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

// A store behind the service.
class IPurchaseBackend {
 public:
  virtual ~IPurchaseBackend() = default;
  // Answers later, through the listener, which must outlive the backend's work.
  virtual void Initialize(IStoreListener* listener, const ConfigurationBuilder& builder) = 0;
  // Runs the callbacks that are due; the engine calls it at the start of every frame.
  virtual void Pump() = 0;
};

}  // namespace pelloran

PELLORAN_ENUM_NAMES(pelloran::InitializationFailureReason, "ServiceUnavailable", "NoProducts");
PELLORAN_ENUM_NAMES(pelloran::PurchaseFailureReason, "Cancelled", "Declined", "PurchaseInFlight", "ProductUnavailable");
PELLORAN_ENUM_NAMES(pelloran::PurchaseProcessingResult, "Complete", "Pending");
