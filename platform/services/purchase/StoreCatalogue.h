#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/purchase/PurchaseTypes.h"

namespace pelloran {

// What the store console holds: each product with its store id, its price as a decimal
// with an ISO 4217 code, and whether it is on sale. Read from a JSON file:
// {"products": [{"id", "storeSpecificId", "price": "0.99", "currency": "USD", "available"}]}.
// Nothing, and the message names the file, the product and the field, when the file is bad.
std::optional<std::vector<Product>> LoadStoreCatalogue(const std::filesystem::path& file, std::string& error);

// "4.99" -> 4.99 exactly; nothing for text that is not a plain non-negative decimal.
std::optional<Decimal> ParsePrice(const std::string& text);

}  // namespace pelloran
