/*
 * Checks how text becomes prices, catalogue entries and scripted sandbox outcomes. The price and
 * outcome parsers give a value or nothing, so accepted spellings stand beside near misses. For the
 * catalogue, a faulty product is written to a temporary file and loaded, and the whole error
 * string is compared, file path included.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/purchase/SandboxChoice.h"
#include "platform/services/purchase/StoreCatalogue.h"

namespace pelloran::testing {
namespace {

TEST(StoreCatalogueTest, PricesAreExactDecimalsAndOddTextIsNoPrice) {
  EXPECT_EQ(ParsePrice("0.99")->ToString(), "0.99");
  EXPECT_EQ(ParsePrice("19.99")->ToString(), "19.99");
  EXPECT_EQ(ParsePrice("5")->ToString(), "5");
  // The refused texts include a sign, a second point, a decimal comma, a trailing currency, a
  // missing leading digit and five decimals.
  for (const char* bad : {"", "-1", "1.2.3", "1,99", "0.99 USD", ".5", "1.99999"}) EXPECT_FALSE(ParsePrice(bad)) << bad;
}

struct BadCatalogue {
  const char* name;
  const char* product;
  const char* message;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const BadCatalogue& c, std::ostream* os) { *os << c.name; }

class BadCatalogueTest : public ::testing::TestWithParam<BadCatalogue> {};

TEST_P(BadCatalogueTest, TheErrorNamesTheFileTheProductAndTheField) {
  const auto file =
      std::filesystem::temp_directory_path() / ("pelloran-catalogue-" + std::string(GetParam().name) + ".json");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the loader opens the file.
  std::ofstream(file) << R"({"products": [)" << GetParam().product << "]}";
  std::string error;
  EXPECT_FALSE(LoadStoreCatalogue(file, error));
  EXPECT_EQ(error, file.string() + ": " + GetParam().message);
  std::filesystem::remove(file);
}

// The last row also lacks a price and a currency, yet the error names only the id. With no id to
// quote, the product goes by its index, "#0" for the first.
INSTANTIATE_TEST_SUITE_P(
    Files, BadCatalogueTest,
    ::testing::Values(
        BadCatalogue{"no_store_id", R"({"id": "p", "price": "1", "currency": "USD"})",
                     "product \"p\": field \"storeSpecificId\" must be a non-empty text"},
        BadCatalogue{"bad_price", R"({"id": "p", "storeSpecificId": "s", "price": "1,5", "currency": "USD"})",
                     "product \"p\": field \"price\": \"1,5\" is not a price such as 0.99"},
        BadCatalogue{"bad_currency", R"({"id": "p", "storeSpecificId": "s", "price": "1", "currency": "usd"})",
                     "product \"p\": field \"currency\": \"usd\" is not an ISO 4217 code"},
        BadCatalogue{"no_id", R"({"storeSpecificId": "s"})", "product \"#0\": field \"id\" must be a non-empty text"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SandboxChoiceTest, OutcomesReadAsATesterWritesThem) {
  EXPECT_EQ(ParseSandboxChoice("approve"), SandboxChoice{SandboxOutcome::Approve});
  // Without a number, slow waits 5 seconds.
  EXPECT_EQ(ParseSandboxChoice("slow"), (SandboxChoice{SandboxOutcome::Slow, 5}));
  EXPECT_EQ(ParseSandboxChoice("slow:2.5"), (SandboxChoice{SandboxOutcome::Slow, 2.5}));
  EXPECT_EQ(SandboxChoiceText({SandboxOutcome::Slow, 2.5}), "slow:2.5");
  EXPECT_EQ(ParseSandboxChoice("interrupted"), SandboxChoice{SandboxOutcome::Interrupted});
  // Words are matched by case, and "decline:2" is refused rather than read as a decline with its
  // number dropped.
  for (const char* bad : {"", "Approve", "slow:", "slow:-1", "slow:x", "decline:2", "slow:99999"})
    EXPECT_FALSE(ParseSandboxChoice(bad)) << bad;
  EXPECT_EQ(ParseSandboxInit("no-products"), SandboxInit::NoProducts);
  EXPECT_FALSE(ParseSandboxInit("failed"));
}

}  // namespace
}  // namespace pelloran::testing
