/*
 * Gives each test a sandbox store with its own ledger file, and a listener that writes every
 * callback down as one line of text. SetUp makes the directory before Restart builds the first
 * store on it; a later Restart puts a new store on the same file. PurchaseService owns the store,
 * and store_ only points to it.
 */
#include "unit/shop/SandboxFixture.h"

#include <unistd.h>

#include <cstdio>

#include "platform/services/purchase/PurchaseService.h"
#include "platform/services/purchase/StoreCatalogue.h"

namespace pelloran::testing {

void RecordingListener::OnInitialized(IStoreController* c, IExtensionProvider*) {
  controller = c;
  calls.push_back("initialized " + std::to_string(c->products().all().size()));
}

void RecordingListener::OnInitializeFailed(InitializationFailureReason reason) {
  calls.push_back(std::string("init failed ") + EnumName(reason));
}

PurchaseProcessingResult RecordingListener::ProcessPurchase(const PurchaseEventArgs& purchase) {
  calls.push_back("process " + purchase.purchasedProduct.definition.id + " " + purchase.purchasedProduct.transactionID);
  // A test sets answer to Pending to leave a purchase unfinished.
  return answer;
}

void RecordingListener::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
  calls.push_back("failed " + product.definition.id + " " + EnumName(reason));
}

void SandboxFixture::SetUp() {
  EngineFixture::SetUp();
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // The process id keeps test processes running side by side apart. Names of parameterised tests
  // contain slashes, so the path can be several levels deep, which create_directories allows for.
  dir_ = std::filesystem::temp_directory_path() /
         ("pelloran-sandbox-" + std::to_string(getpid()) + "-" + test->test_suite_name() + "-" + test->name());
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  ledgerFile_ = dir_ / "sandbox_store.json";
  Restart();
}

void SandboxFixture::TearDown() {
  PurchaseService::Use(nullptr);
  std::filesystem::remove_all(dir_);
  EngineFixture::TearDown();
}

SandboxStore& SandboxFixture::Restart() {
  // The counter lives in the fixture and not in the store, so the random parts go on counting
  // after a restart.
  auto store = std::make_unique<SandboxStore>(Catalogue(), ledgerFile_, [this] { return ++draws_; });
  // The pointer has to be taken before the move, which leaves the local variable empty.
  store_ = store.get();
  PurchaseService::Use(std::move(store));
  return *store_;
}

std::vector<Product> SandboxFixture::Catalogue() {
  std::string error;
  auto catalogue = LoadStoreCatalogue(std::filesystem::path(PELLORAN_CONTENT_DIR) / "store_catalogue.json", error);
  EXPECT_TRUE(catalogue) << error;
  return catalogue.value_or(std::vector<Product>{});
}

ConfigurationBuilder SandboxFixture::CoinPacks() {
  ConfigurationBuilder builder;
  for (const char* id : {"coin_pack_1", "coin_pack_2", "coin_pack_3", "coin_pack_4"})
    builder.AddProduct(id, ProductType::Consumable);
  return builder;
}

std::string SandboxFixture::Id(int n, int randomPart) {
  // Sixteen hex digits and the closing zero. Id(10) ends in 000000000000000a, and Id(3, 1) is
  // "sandbox-3-0000000000000001", for when number and draw differ.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016x", randomPart ? randomPart : n);
  return "sandbox-" + std::to_string(n) + "-" + hex;
}

TransactionState SandboxFixture::StateOf(const std::string& transactionId) const {
  const SandboxTransaction* t = store_->ledger().Find(transactionId);
  EXPECT_NE(t, nullptr) << transactionId;
  // A missing transaction has already failed the test; the fallback only avoids reading through
  // null.
  return t ? t->state : TransactionState::Initiated;
}

}  // namespace pelloran::testing
