#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/services/purchase/PurchaseTypes.h"
#include "platform/services/purchase/SandboxChoice.h"
#include "platform/services/purchase/SandboxLedger.h"
#include "platform/time/DateTime.h"

namespace pelloran {

// The desktop's purchase service: it behaves like a phone store's test mode, with no money and
// no network. Prices come from the catalogue, transactions are kept in its own ledger file, and
// each purchase ends as the tester chooses (queued by the driver, set on the command line, or
// picked in the window's purchase dialog; headless with nothing chosen it approves).
// Every answer reaches the game from Pump(), on the engine loop, never from inside a call.
class SandboxStore : public IPurchaseBackend, public IStoreController, public IExtensionProvider {
 public:
  // Shows the purchase dialog; `choose` ends the purchase (call it at most once).
  using Presenter = std::function<void(const Product& product, std::function<void(SandboxChoice)> choose)>;
  // Set to N in tests: the game is killed right after it has taken its N-th delivery of the run
  // and before the store marks it finished, as a crash at the worst moment would.
  static constexpr const char* kKillBeforeFinishVariable = "PELLORAN_SANDBOX_KILL_BEFORE_FINISH";

  SandboxStore(std::vector<Product> catalogue, std::optional<std::filesystem::path> ledgerFile,
               SandboxLedger::RandomSource random = SandboxLedger::SystemRandom());

  void Initialize(IStoreListener* listener, const ConfigurationBuilder& builder) override;
  void Pump() override;
  const ProductCollection& products() const override { return products_; }
  void InitiatePurchase(const Product& product) override;

  // The tester's controls.
  void SetInitialization(SandboxInit init);
  SandboxInit initialization() const { return init_; }
  void SetDefaultChoice(std::optional<SandboxChoice> choice) { defaultChoice_ = choice; }
  void QueueChoice(SandboxChoice choice);
  const std::deque<SandboxChoice>& queuedChoices() const { return queued_; }
  // Ends a deferred transaction at once, so that it is settled only once; false (and why) when
  // there is no deferred transaction by that id.
  bool Settle(const std::string& transactionId, bool approve, std::string& error);
  void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
  const SandboxLedger& ledger() const { return ledger_; }
  bool initialized() const { return initialized_; }

 private:
  struct Work {
    DateTime due;
    std::function<void()> run;
  };
  void Later(double seconds, std::function<void()> work);
  void AnswerInitialization(const ConfigurationBuilder& builder);
  void RedeliverUnfinished();
  SandboxChoice NextChoice(const Product& product, const std::string& transactionId);
  void Apply(const std::string& transactionId, SandboxChoice choice);
  void MarkCharged(const std::string& transactionId);
  void Charge(const std::string& transactionId);
  void Deliver(const std::string& transactionId);
  void Fail(const std::string& transactionId, TransactionState state, PurchaseFailureReason reason);
  Product ProductOf(const SandboxTransaction& transaction) const;
  static void Record(const std::string& name, Json details = Json::object());

  std::vector<Product> catalogue_;
  SandboxLedger ledger_;
  ProductCollection products_;
  IStoreListener* listener_ = nullptr;
  SandboxInit init_ = SandboxInit::Ok;
  bool initialized_ = false;
  std::optional<SandboxChoice> defaultChoice_;
  std::deque<SandboxChoice> queued_;
  Presenter presenter_;
  std::vector<Work> work_;
  std::optional<std::string> inFlight_;
  std::set<std::string> deliveredThisRun_;
  int deliveries_ = 0;
};

}  // namespace pelloran
