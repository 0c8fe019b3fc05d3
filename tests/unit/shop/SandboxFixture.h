#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/purchase/SandboxStore.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {

// What a store listener was told, one line per callback: "initialized 4", "init failed NoProducts",
// "process coin_pack_2 sandbox-1", "failed coin_pack_2 Cancelled".
class RecordingListener : public IStoreListener {
 public:
  void OnInitialized(IStoreController* c, IExtensionProvider*) override;
  void OnInitializeFailed(InitializationFailureReason reason) override;
  PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) override;
  void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override;

  std::vector<std::string> calls;
  IStoreController* controller = nullptr;
  PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
};

// A sandbox store in place of the platform's, with the game's catalogue and a ledger file in a
// directory of its own (removed at the end). The random part of its ids is scripted.
class SandboxFixture : public EngineFixture {
 public:
  // The id of the n-th transaction of a test: the fixture's random part counts up from 1 for the
  // whole test, across restarts.
  static std::string Id(int n, int randomPart = 0);

 protected:
  void SetUp() override;
  void TearDown() override;

  // A new store on the same ledger file, as at the next start of the game.
  SandboxStore& Restart();
  static std::vector<Product> Catalogue();
  static ConfigurationBuilder CoinPacks();
  TransactionState StateOf(const std::string& transactionId) const;
  uint64_t draws_ = 0;

  std::filesystem::path dir_;
  std::filesystem::path ledgerFile_;
  SandboxStore* store_ = nullptr;
};

}  // namespace pelloran::testing
