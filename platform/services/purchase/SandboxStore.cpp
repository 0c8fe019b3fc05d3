/*
 * Plays an app store on the desktop: it takes purchase requests from the game, settles each by a
 * tester's choice and tells the game's listener the result. No request is answered on the spot;
 * the answer is queued as timed work that Pump runs on a later frame. An accepted purchase gets a
 * ledger transaction and holds the single in-flight slot until it is charged, fails or is
 * deferred. The ledger changes state before the matching callback, so a charge cut short by a kill
 * is found unfinished and delivered again after the next successful initialisation.
 */
#include "platform/services/purchase/SandboxStore.h"

#include <csignal>
#include <cstdlib>

#include "platform/core/Events.h"
#include "platform/time/Time.h"

namespace pelloran {
namespace {

// Delivered counts as unfinished because the game may have been killed during the delivery, or
// have answered Pending.
bool IsUnfinishedCharge(TransactionState state) {
  return state == TransactionState::Charged || state == TransactionState::Delivered;
}

// Deliveries count from 1, so an unset variable, or text that atoi reads as 0, never matches; "2"
// matches the second delivery of the run.
bool KilledAtDelivery(int delivery) {
  const char* at = std::getenv(SandboxStore::kKillBeforeFinishVariable);
  return at && std::atoi(at) == delivery;
}

}  // namespace

SandboxStore::SandboxStore(std::vector<Product> catalogue, std::optional<std::filesystem::path> ledgerFile,
                           SandboxLedger::RandomSource random)
    : catalogue_(std::move(catalogue)), ledger_(std::move(ledgerFile), std::move(random)) {}

void SandboxStore::Record(const std::string& name, Json details) {
  details["type"] = "purchase";
  details["call"] = name;
  PlatformEvents::Record(std::move(details));
}

void SandboxStore::Later(double seconds, std::function<void()> work) {
  work_.push_back({Time::Now().AddSeconds(seconds), std::move(work)});
}

// Work added while this runs waits for the next frame, as a store's answer would.
void SandboxStore::Pump() {
  const DateTime now = Time::Now();
  // The due work is moved out of work_ before any of it runs, because a callback may call Later
  // and grow work_. Due items run in the order they were queued, not by due time.
  std::vector<Work> due;
  std::vector<Work> waiting;
  for (auto& work : work_) (work.due <= now ? due : waiting).push_back(std::move(work));
  work_ = std::move(waiting);
  for (auto& work : due) work.run();
}

void SandboxStore::Initialize(IStoreListener* listener, const ConfigurationBuilder& builder) {
  Record("Initialize", {{"products", builder.products().size()}, {"answer", EnumName(init_)}});
  listener_ = listener;
  if (init_ == SandboxInit::Hanging) return;
  // The builder is captured by copy, since the caller's object may be gone when the next Pump
  // answers.
  Later(0, [this, builder] { AnswerInitialization(builder); });
}

void SandboxStore::AnswerInitialization(const ConfigurationBuilder& builder) {
  if (init_ == SandboxInit::ServiceUnavailable) {
    Record("OnInitializeFailed", {{"reason", EnumName(InitializationFailureReason::ServiceUnavailable)}});
    return listener_->OnInitializeFailed(InitializationFailureReason::ServiceUnavailable);
  }
  std::vector<Product> offered;
  for (const ProductDefinition& wanted : builder.products())
    for (const Product& product : catalogue_)
      if (product.definition.id == wanted.id) offered.push_back(product);
  if (offered.empty() || init_ == SandboxInit::NoProducts) {
    Record("OnInitializeFailed", {{"reason", EnumName(InitializationFailureReason::NoProducts)}});
    return listener_->OnInitializeFailed(InitializationFailureReason::NoProducts);
  }
  products_ = ProductCollection(std::move(offered));
  // Set before OnInitialized so that the game can start a purchase from inside that callback.
  // Redelivery comes after it, so the game holds its controller before old purchases arrive.
  initialized_ = true;
  Record("OnInitialized", {{"products", products_.all().size()}});
  listener_->OnInitialized(this, this);
  RedeliverUnfinished();
}

// Charged purchases that an earlier run never finished reach the game again, once per run.
void SandboxStore::RedeliverUnfinished() {
  // The ids are collected first because Deliver writes the ledger, and a commit can add
  // transactions to the vector being walked.
  std::vector<std::string> due;
  for (const SandboxTransaction& t : ledger_.transactions())
    if (IsUnfinishedCharge(t.state) && deliveredThisRun_.insert(t.id).second) due.push_back(t.id);
  for (const std::string& id : due) Deliver(id);
}

void SandboxStore::InitiatePurchase(const Product& product) {
  const std::string& id = product.definition.id;
  Record("InitiatePurchase", {{"product", id}});
  // Only the id is taken from the caller's product; availability is judged by the store's own
  // entry.
  const Product* offered = products_.WithID(id);
  if (!initialized_ || !offered || !offered->availableToPurchase) {
    Later(0, [this, product] {
      Record("OnPurchaseFailed", {{"product", product.definition.id}, {"reason", "ProductUnavailable"}});
      listener_->OnPurchaseFailed(product, PurchaseFailureReason::ProductUnavailable);
    });
    return;
  }
  if (inFlight_) {
    Later(0, [this, product = *offered] {
      Record("OnPurchaseFailed", {{"product", product.definition.id}, {"reason", "PurchaseInFlight"}});
      listener_->OnPurchaseFailed(product, PurchaseFailureReason::PurchaseInFlight);
    });
    return;
  }
  // The id is copied, as Add returns a reference into a vector that later transactions can move.
  const std::string transactionId = ledger_.Add(id).id;
  inFlight_ = transactionId;
  // A queued choice comes first, then the default, then the dialog, then approval. With "decline"
  // queued and "approve" as default, the first accepted purchase is declined and the next
  // approved; a refused request uses up no queued choice.
  if (!queued_.empty()) {
    const SandboxChoice choice = queued_.front();
    queued_.pop_front();
    return Apply(transactionId, choice);
  }
  if (defaultChoice_) return Apply(transactionId, *defaultChoice_);
  if (!presenter_) return Apply(transactionId, SandboxChoice{});
  presenter_(*offered, [this, transactionId](SandboxChoice choice) {
    const SandboxTransaction* t = ledger_.Find(transactionId);
    if (t && t->state == TransactionState::Initiated) Apply(transactionId, choice);
  });
}

void SandboxStore::Apply(const std::string& transactionId, SandboxChoice choice) {
  Record("Outcome", {{"transaction", transactionId}, {"outcome", SandboxChoiceText(choice)}});
  switch (choice.outcome) {
    case SandboxOutcome::Approve:
      return Later(0, [this, transactionId] { Charge(transactionId); });
    case SandboxOutcome::Slow:
      // With "slow:3" the transaction stays Initiated and in flight for 3 seconds, so another
      // purchase started meanwhile fails with PurchaseInFlight.
      return Later(choice.seconds, [this, transactionId] { Charge(transactionId); });
    case SandboxOutcome::Decline:
      return Fail(transactionId, TransactionState::Declined, PurchaseFailureReason::Declined);
    case SandboxOutcome::Cancel:
      return Fail(transactionId, TransactionState::Cancelled, PurchaseFailureReason::Cancelled);
    case SandboxOutcome::Deferred:
      // The game gets no callback here. The slot is freed so that other purchases can go on until
      // Settle ends this one.
      ledger_.Set(transactionId, TransactionState::Deferred);
      inFlight_.reset();
      return;
    case SandboxOutcome::Interrupted:
      // Charged, but the delivery waits for the next start, as after a crash in the store's dialog.
      return MarkCharged(transactionId);
  }
}

// From here on the purchase is delivered once in this run, and at each later start until finished.
void SandboxStore::MarkCharged(const std::string& transactionId) {
  ledger_.Set(transactionId, TransactionState::Charged);
  // A settled deferred transaction gave up the slot earlier, and another purchase may hold it now,
  // so only its own id clears it.
  if (inFlight_ == transactionId) inFlight_.reset();
  deliveredThisRun_.insert(transactionId);
}

void SandboxStore::Charge(const std::string& transactionId) {
  MarkCharged(transactionId);
  Deliver(transactionId);
}

// Without a listener (nobody initialised the store) a charge waits for the next initialisation.
void SandboxStore::Deliver(const std::string& transactionId) {
  if (!listener_) return;
  ledger_.Set(transactionId, TransactionState::Delivered);
  // Looked up after Set, whose commit may move the ledger's vector. The reference is not used
  // after ProcessPurchase, since the game may start a purchase there and add a transaction.
  const SandboxTransaction& t = *ledger_.Find(transactionId);
  Product delivered = ProductOf(t);
  delivered.transactionID = transactionId;
  Record("ProcessPurchase", {{"product", t.productId}, {"transaction", transactionId}});
  const PurchaseProcessingResult result = listener_->ProcessPurchase({delivered});
  Record("ProcessPurchaseAnswer", {{"transaction", transactionId}, {"result", EnumName(result)}});
  // SIGKILL cannot be caught, so the ledger still says Delivered and the next run hands the game
  // the same transactionID again.
  if (KilledAtDelivery(++deliveries_)) std::raise(SIGKILL);
  // A Pending answer leaves the state at Delivered, so the purchase comes back in a later run.
  if (result == PurchaseProcessingResult::Complete) ledger_.Set(transactionId, TransactionState::Finished);
}

void SandboxStore::Fail(const std::string& transactionId, TransactionState state, PurchaseFailureReason reason) {
  ledger_.Set(transactionId, state);
  if (inFlight_ == transactionId) inFlight_.reset();
  Later(0, [this, transactionId, reason] {
    if (!listener_) return;
    const Product product = ProductOf(*ledger_.Find(transactionId));
    Record("OnPurchaseFailed", {{"product", product.definition.id}, {"reason", EnumName(reason)}});
    listener_->OnPurchaseFailed(product, reason);
  });
}

void SandboxStore::SetInitialization(SandboxInit init) {
  Record("SetInitialization", {{"answer", EnumName(init)}});
  init_ = init;
}

void SandboxStore::QueueChoice(SandboxChoice choice) {
  Record("QueueOutcome", {{"outcome", SandboxChoiceText(choice)}});
  queued_.push_back(choice);
}

bool SandboxStore::Settle(const std::string& transactionId, bool approve, std::string& error) {
  Record("Settle", {{"transaction", transactionId}, {"approve", approve}});
  const SandboxTransaction* t = ledger_.Find(transactionId);
  if (!t || t->state != TransactionState::Deferred) {
    error = "no deferred transaction \"" + transactionId + "\"";
    return false;
  }
  // Either branch moves the transaction out of Deferred before returning, so a second Settle for
  // the same id finds nothing to end.
  if (!approve) {
    Fail(transactionId, TransactionState::Declined, PurchaseFailureReason::Declined);
    return true;
  }
  // Charged now; the delivery follows on the next frame, or at the next start after a kill.
  MarkCharged(transactionId);
  Later(0, [this, transactionId] { Deliver(transactionId); });
  return true;
}

// A product the catalogue no longer lists still reaches the game with its id.
Product SandboxStore::ProductOf(const SandboxTransaction& transaction) const {
  for (const Product& product : catalogue_)
    if (product.definition.id == transaction.productId) return product;
  Product unknown;
  unknown.definition = {transaction.productId, transaction.productId, ProductType::Consumable};
  return unknown;
}

}  // namespace pelloran
