/*
 * Turns a JSON product list into Product values, all or nothing. LoadStoreCatalogue parses the
 * file and passes each entry to ReadProduct, which throws a CatalogueError at the first bad field.
 * The loader catches it, puts the file and the product in front of the message and drops the
 * products read so far.
 */
#include "platform/services/purchase/StoreCatalogue.h"

#include <nlohmann/json.hpp>
#include <regex>

#include "platform/core/Content.h"

namespace pelloran {
namespace {

struct CatalogueError {
  std::string message;
};

std::string Text(const Json& product, const char* field) {
  auto it = product.find(field);
  if (it == product.end() || !it->is_string() || it->get<std::string>().empty())
    throw CatalogueError{std::string("field \"") + field + "\" must be a non-empty text"};
  return it->get<std::string>();
}

Product ReadProduct(const Json& entry) {
  if (!entry.is_object()) throw CatalogueError{"a product is an object"};
  Product product;
  // Every product becomes Consumable; the file has no say in the type.
  product.definition = {Text(entry, "id"), Text(entry, "storeSpecificId"), ProductType::Consumable};
  const std::string price = Text(entry, "price");
  const auto decimal = ParsePrice(price);
  if (!decimal) throw CatalogueError{"field \"price\": \"" + price + "\" is not a price such as 0.99"};
  const std::string currency = Text(entry, "currency");
  if (!std::regex_match(currency, std::regex("[A-Z]{3}")))
    throw CatalogueError{"field \"currency\": \"" + currency + "\" is not an ISO 4217 code"};
  product.metadata = {*decimal, currency};
  auto available = entry.find("available");
  if (available != entry.end() && !available->is_boolean())
    throw CatalogueError{"field \"available\" must be true or false"};
  // A missing "available" means on sale; the end() test comes first so that the iterator is not
  // read.
  product.availableToPurchase = available == entry.end() || available->get<bool>();
  return product;
}

}  // namespace

std::optional<Decimal> ParsePrice(const std::string& text) {
  std::smatch parts;
  // Thirteen digits at most, so stoull below cannot overflow. "4.99" gives "4" and "99", hence 499
  // with 2 places; "4" gives 4 with 0 places; ".99", "4." and "-1" do not match.
  if (!std::regex_match(text, parts, std::regex("([0-9]{1,9})(?:\\.([0-9]{1,4}))?"))) return std::nullopt;
  const std::string places = parts[2].str();
  const uint64_t mantissa = std::stoull(parts[1].str() + places);
  return Decimal::FromParts(mantissa, 0, false, static_cast<int>(places.size()));
}

std::optional<std::vector<Product>> LoadStoreCatalogue(const std::filesystem::path& file, std::string& error) {
  const auto text = Content::Read(file.string(), &error);
  if (!text) return std::nullopt;
  // With exceptions off, malformed JSON yields a discarded value, which is no object and so gets
  // the error below.
  const Json root = Json::parse(*text, nullptr, false);
  if (!root.is_object() || !root.contains("products") || !root["products"].is_array()) {
    error = file.string() + ": expected an object with a \"products\" list";
    return std::nullopt;
  }
  std::vector<Product> products;
  for (size_t i = 0; i < root["products"].size(); ++i) {
    const Json& entry = root["products"][i];
    try {
      products.push_back(ReadProduct(entry));
    } catch (const CatalogueError& e) {
      // value() throws on anything but an object, hence the check before it. Without a text id the
      // third entry is called "#2".
      const std::string name = entry.is_object() && entry.value("id", Json()).is_string()
                                   ? entry["id"].get<std::string>()
                                   : "#" + std::to_string(i);
      error = file.string() + ": product \"" + name + "\": " + e.message;
      return std::nullopt;
    }
  }
  return products;
}

}  // namespace pelloran
