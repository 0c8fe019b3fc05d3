/*
 * Looks products up by id in a linear scan and collects the product ids the game asks for.
 */
#include "platform/services/purchase/PurchaseTypes.h"

namespace pelloran {

const Product* ProductCollection::WithID(const std::string& id) const {
  for (const Product& product : all_)
    if (product.definition.id == id) return &product;
  return nullptr;
}

ConfigurationBuilder& ConfigurationBuilder::AddProduct(const std::string& id, ProductType type) {
  // The game's id doubles as the store-specific id.
  products_.push_back({id, id, type});
  return *this;
}

}  // namespace pelloran
