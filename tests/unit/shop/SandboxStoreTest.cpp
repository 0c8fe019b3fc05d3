/*
 * Follows purchases through the sandbox store, from Initialize and InitiatePurchase to the
 * listener's callbacks and the ledger file. Calls only start something: the answers arrive as
 * frames run, so the tests advance time before they compare the recorded lines. A queued choice
 * decides how a purchase ends, and the ledger carries unfinished purchases over to the next store.
 * The later tests damage, share or prepare the ledger file to check that ids stay unique and
 * charged purchases are not lost.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/core/Events.h"
#include "platform/core/Log.h"
#include "platform/services/purchase/PurchaseService.h"
#include "unit/shop/SandboxFixture.h"

namespace pelloran::testing {
namespace {

using Calls = std::vector<std::string>;
constexpr double kFrame = 1.0 / 60;

class SandboxStoreTest : public SandboxFixture {
 protected:
  // The store initialised for the coin packs, and the listener's record emptied.
  void Initialized() {
    store_->Initialize(&listener_, CoinPacks());
    // The answer comes with the frame. Without it the check would find an empty record, and the
    // late "initialized 4" would end up among the lines of the test itself.
    Advance(kFrame);
    ASSERT_EQ(listener_.calls, Calls{"initialized 4"});
    listener_.calls.clear();
  }
  // The product is looked up and used without a check, so the id must be one that the initialised
  // store offers.
  void Buy(const std::string& id) { store_->InitiatePurchase(*store_->products().WithID(id)); }

  RecordingListener listener_;
};

// One way for a purchase to end. The two lists hold everything the listener has heard just before
// and just after checkAfter, and state is what the ledger then says.
struct OutcomeCase {
  const char* name;
  const char* choice;
  double checkAfter;  // seconds after the purchase
  Calls callsBefore;  // up to one frame before checkAfter
  Calls calls;
  TransactionState state;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class SandboxOutcomeTest : public SandboxStoreTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(SandboxOutcomeTest, EachOutcomeEndsThePurchaseItsWay) {
  const OutcomeCase& c = GetParam();
  Initialized();
  store_->QueueChoice(*ParseSandboxChoice(c.choice));
  Buy("coin_pack_2");
  EXPECT_TRUE(listener_.calls.empty()) << "nothing is answered from inside the call";
  // Stops one frame short of the expected moment; the two frames below go one frame past it. For
  // "slow:3" the checks fall at about 2.98 and 3.02 seconds, and for an answer on the next frame
  // this step is 0.
  Advance(c.checkAfter - kFrame);
  EXPECT_EQ(listener_.calls, c.callsBefore);
  Advance(2 * kFrame);
  EXPECT_EQ(listener_.calls, c.calls);
  EXPECT_EQ(StateOf(Id(1)), c.state);
  // A long wait shows that no second callback comes and that deferred or interrupted purchases do
  // not time out.
  Advance(60);
  EXPECT_EQ(listener_.calls, c.calls) << "and nothing follows";
}

// Deferred and interrupted look the same to the listener, which hears nothing; only the ledger
// state tells them apart. The expected lines can use Id here because it is static and needs no
// fixture.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SandboxOutcomeTest,
    ::testing::Values(
        OutcomeCase{"approve",
                    "approve",
                    kFrame,
                    {},
                    {"process coin_pack_2 " + SandboxFixture::Id(1)},
                    TransactionState::Finished},
        OutcomeCase{"decline", "decline", kFrame, {}, {"failed coin_pack_2 Declined"}, TransactionState::Declined},
        OutcomeCase{"cancel", "cancel", kFrame, {}, {"failed coin_pack_2 Cancelled"}, TransactionState::Cancelled},
        OutcomeCase{
            "slow", "slow:3", 3, {}, {"process coin_pack_2 " + SandboxFixture::Id(1)}, TransactionState::Finished},
        OutcomeCase{"deferred", "deferred", 30, {}, {}, TransactionState::Deferred},
        OutcomeCase{"interrupted", "interrupted", 30, {}, {}, TransactionState::Charged}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SandboxStoreTest, HeadlessWithNothingChosenAPurchaseIsApprovedOnTheNextFrame) {
  Initialized();
  Buy("coin_pack_1");
  Advance(kFrame);
  EXPECT_EQ(listener_.calls, Calls{"process coin_pack_1 " + Id(1)});
}

TEST_F(SandboxStoreTest, TheDialogsChoiceEndsThePurchaseAndASecondChoiceIsIgnored) {
  Initialized();
  std::function<void(SandboxChoice)> choose;
  std::string shown;
  // The presenter stands in for the dialog: it keeps the callback, so the test decides when the
  // choice is made.
  store_->SetPresenter([&](const Product& product, std::function<void(SandboxChoice)> c) {
    shown = product.definition.storeSpecificId;
    choose = std::move(c);
  });
  Buy("coin_pack_3");
  Advance(5);
  EXPECT_EQ(shown, "pelloran.coins.sack");
  EXPECT_TRUE(listener_.calls.empty()) << "the dialog waits for the tester";
  choose({SandboxOutcome::Cancel});
  // Both choices come before the next frame, and the first one counts.
  choose({SandboxOutcome::Approve});
  Advance(kFrame);
  EXPECT_EQ(listener_.calls, Calls{"failed coin_pack_3 Cancelled"});
  EXPECT_EQ(StateOf(Id(1)), TransactionState::Cancelled);
}

TEST_F(SandboxStoreTest, ASecondPurchaseWhileOneIsInFlightFailsAndTheFirstGoesOn) {
  Initialized();
  // The delay keeps the first purchase open while the second is tried.
  store_->QueueChoice(*ParseSandboxChoice("slow:2"));
  Buy("coin_pack_1");
  Buy("coin_pack_4");
  Advance(kFrame);
  EXPECT_EQ(listener_.calls, Calls{"failed coin_pack_4 PurchaseInFlight"});
  // With the frame already run this passes the two seconds of the first purchase.
  Advance(2);
  EXPECT_EQ(listener_.calls, (Calls{"failed coin_pack_4 PurchaseInFlight", "process coin_pack_1 " + Id(1)}));
  EXPECT_EQ(store_->ledger().transactions().size(), 1u) << "the refused purchase made no transaction";
  Buy("coin_pack_4");
  Advance(kFrame);
  // The refused purchase used up neither a number nor a random draw, so this one is Id(2) and not
  // Id(3).
  EXPECT_EQ(listener_.calls.back(), "process coin_pack_4 " + Id(2)) << "once the first ended, a purchase goes through";
}

// An initialisation setting and all that the listener hears after it; an empty list means that no
// answer ever comes.
struct InitCase {
  const char* name;
  const char* answer;
  Calls calls;
};
void PrintTo(const InitCase& c, std::ostream* os) { *os << c.name; }

class SandboxInitTest : public SandboxStoreTest, public ::testing::WithParamInterface<InitCase> {};

TEST_P(SandboxInitTest, TheInitialisationAnswersAsSetUp) {
  store_->SetInitialization(*ParseSandboxInit(GetParam().answer));
  store_->Initialize(&listener_, CoinPacks());
  EXPECT_TRUE(listener_.calls.empty());
  // Long enough to show that a hanging initialisation is not turned into a failure after a while.
  Advance(60);
  EXPECT_EQ(listener_.calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(Answers, SandboxInitTest,
                         ::testing::Values(InitCase{"ok", "ok", {"initialized 4"}},
                                           InitCase{"unavailable", "unavailable", {"init failed ServiceUnavailable"}},
                                           InitCase{"no_products", "no-products", {"init failed NoProducts"}},
                                           InitCase{"hanging", "hanging", {}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SandboxStoreTest, OnlyTheCataloguesProductsAreOfferedAndNoneMeansNoProducts) {
  ConfigurationBuilder some;
  // The catalogue has no "gem_pack", so it is left out without an error and the count is 1.
  some.AddProduct("coin_pack_2", ProductType::Consumable).AddProduct("gem_pack", ProductType::Consumable);
  store_->Initialize(&listener_, some);
  Advance(kFrame);
  EXPECT_EQ(listener_.calls, Calls{"initialized 1"});
  EXPECT_EQ(store_->products().WithID("gem_pack"), nullptr);
  const Product* pack = store_->products().WithID("coin_pack_2");
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->metadata.localizedPrice.ToString(), "4.99");
  EXPECT_EQ(pack->metadata.isoCurrencyCode, "USD");

  ConfigurationBuilder none;
  none.AddProduct("gem_pack", ProductType::Consumable);
  // The record is not cleared before this new store answers, hence the look at the last line only.
  Restart().Initialize(&listener_, none);
  Advance(kFrame);
  EXPECT_EQ(listener_.calls.back(), "init failed NoProducts");
}

// A game killed after the charge finds the purchase again at its next start, until it answers complete.
TEST_F(SandboxStoreTest, AChargedPurchaseIsDeliveredAgainAtEachStartUntilItIsFinished) {
  Initialized();
  store_->QueueChoice({SandboxOutcome::Interrupted});
  Buy("coin_pack_2");
  Advance(1);
  EXPECT_TRUE(listener_.calls.empty()) << "an interrupted purchase waits for the next start";
  // The charged purchase is kept for the next store on the file; initialising the same one again
  // must not deliver it.
  store_->Initialize(&listener_, CoinPacks());
  Advance(kFrame);
  EXPECT_EQ(listener_.calls, Calls{"initialized 4"}) << "not even a second initialisation of this run";

  listener_.calls.clear();
  // Pending means that the game has not finished with the purchase, so it stays Delivered and
  // comes back at the next start.
  listener_.answer = PurchaseProcessingResult::Pending;
  Restart().Initialize(&listener_, CoinPacks());
  Advance(kFrame);
  EXPECT_EQ(listener_.calls, (Calls{"initialized 4", "process coin_pack_2 " + Id(1)}));
  EXPECT_EQ(StateOf(Id(1)), TransactionState::Delivered);
  store_->Initialize(&listener_, CoinPacks());
  Advance(kFrame);
  // The three lines are the first initialisation, the delivery and the second initialisation.
  EXPECT_EQ(listener_.calls.size(), 3u) << "a second initialisation delivers nothing twice";

  listener_.calls.clear();
  listener_.answer = PurchaseProcessingResult::Complete;
  Restart().Initialize(&listener_, CoinPacks());
  Advance(kFrame);
  EXPECT_EQ(listener_.calls, (Calls{"initialized 4", "process coin_pack_2 " + Id(1)}));
  EXPECT_EQ(StateOf(Id(1)), TransactionState::Finished);

  listener_.calls.clear();
  Restart();
  // Initialized expects nothing but "initialized 4", so it also proves that the finished purchase
  // is not delivered again.
  Initialized();
  Buy("coin_pack_1");
  Advance(kFrame);
  // The number 2 comes from the ledger file, and the random part from the fixture's counter, which
  // the restarts leave alone.
  EXPECT_EQ(listener_.calls.back(), "process coin_pack_1 " + Id(2)) << "ids are never used twice";
}

TEST_F(SandboxStoreTest, ADeferredPurchaseWaitsUntilItIsSettledEvenAcrossARestart) {
  Initialized();
  store_->QueueChoice({SandboxOutcome::Deferred});
  // A deferred purchase does not count as in flight, so the second one can start and needs a
  // choice of its own.
  store_->QueueChoice({SandboxOutcome::Deferred});
  Buy("coin_pack_1");
  Buy("coin_pack_2");
  Advance(kFrame);
  EXPECT_TRUE(listener_.calls.empty());
  std::string error;
  // The second argument is the answer, here a refusal. It reaches the listener on the next frame.
  EXPECT_TRUE(store_->Settle(Id(2), false, error)) << error;
  Advance(kFrame);
  EXPECT_EQ(listener_.calls, Calls{"failed coin_pack_2 Declined"});

  Restart();
  // Must come before Initialized, which compares the whole record.
  listener_.calls.clear();
  Initialized();
  // The refusal was final and was written to the file, so the new store knows it too.
  EXPECT_FALSE(store_->Settle(Id(2), true, error)) << "only a deferred purchase is settled";
  EXPECT_EQ(error, "no deferred transaction \"" + Id(2) + "\"");
  EXPECT_FALSE(store_->Settle("sandbox-9", true, error));
  EXPECT_TRUE(store_->Settle(Id(1), true, error)) << error;
  EXPECT_TRUE(listener_.calls.empty());
  Advance(kFrame);
  EXPECT_EQ(listener_.calls, Calls{"process coin_pack_1 " + Id(1)});
  EXPECT_EQ(StateOf(Id(1)), TransactionState::Finished);
}

// Each commit replaces the file whole; the state a callback follows is on disk when it runs.
TEST_F(SandboxStoreTest, TheLedgerFileHoldsTheStateBeforeTheGameIsCalled) {
  Initialized();
  std::string stateOnDisk;
  // Looks at the file from inside the callback, before the game's answer can change the state.
  struct Peeking : RecordingListener {
    std::function<void()> peek;
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) override {
      peek();
      return RecordingListener::ProcessPurchase(purchase);
    }
  } peeking;
  peeking.peek = [&] {
    std::ifstream in(ledgerFile_);
    stateOnDisk = Json::parse(in)["transactions"][0]["state"];
  };
  // A second initialisation hands the store the peeking listener, which then receives the
  // purchase.
  store_->Initialize(&peeking, CoinPacks());
  Advance(kFrame);
  Buy("coin_pack_1");
  Advance(kFrame);
  // Delivered is already on disk while the game handles the purchase. A game killed at this point
  // would be offered the purchase again at its next start.
  EXPECT_EQ(stateOnDisk, "Delivered");
  EXPECT_FALSE(std::filesystem::exists(ledgerFile_.string() + ".tmp"));
}

// Whatever became of the record between two runs, a new purchase gets an id of its own, and the
// charged purchase that the record held still reaches the game.
struct DamageCase {
  // The damage function gets the path of the ledger file after one purchase has been charged.
  const char* name;
  std::function<void(const std::filesystem::path& record)> damage;
  bool movedAside;  // the damaged record is kept beside the new one
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// In the first three cases the path holds something that cannot be read as a record, so it is
// moved aside. A deleted file leaves nothing to move, and a counter set back still leaves a
// readable record.
const DamageCase kDamages[] = {
    {"not_json", [](const auto& record) { std::ofstream(record) << "{not json"; }, true},
    {"cut_short",
     [](const auto& record) {
       std::ifstream in(record);
       const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
       // The text is read in full before this line opens the file for writing, which empties it.
       std::ofstream(record) << text.substr(0, text.size() - 8);
     },
     true},
    {"a_directory",
     [](const auto& record) {
       std::filesystem::remove(record);
       // A directory at this path must also make way, since the new record has to be a regular
       // file.
       std::filesystem::create_directory(record);
     },
     true},
    {"deleted", [](const auto& record) { std::filesystem::remove(record); }, false},
    {"counter_behind_its_ids",
     [](const auto& record) {
       Json json = Json::parse(std::ifstream(record));
       // The counter now names a number that the charged purchase already has.
       json["next"] = 1;
       std::ofstream(record) << json.dump();
     },
     false},
};

class SandboxDamagedRecordTest : public SandboxStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SandboxDamagedRecordTest, TheStoreStartsKeepsTheChargedPurchaseAndNeverReusesAnId) {
  Initialized();
  store_->QueueChoice({SandboxOutcome::Interrupted});
  Buy("coin_pack_2");
  Advance(kFrame);
  // The id is read from the ledger before the damage, to compare with what the next store
  // delivers.
  const std::string first = store_->ledger().transactions().at(0).id;
  GetParam().damage(ledgerFile_);
  const QuietLog quiet;
  Log::TakeLines();
  Restart().Initialize(&listener_, CoinPacks());
  Advance(kFrame);
  // Even with the file ruined or gone, the new store must deliver the charged purchase under its
  // old id.
  EXPECT_EQ(listener_.calls, (Calls{"initialized 4", "process coin_pack_2 " + first}));
  EXPECT_EQ(StateOf(first), TransactionState::Finished);
  listener_.calls.clear();
  Buy("coin_pack_1");
  Advance(kFrame);
  const std::string second = store_->ledger().transactions().back().id;
  EXPECT_NE(second, first);
  EXPECT_EQ(listener_.calls, Calls{"process coin_pack_1 " + second});
  std::vector<std::string> asideNames;
  for (const auto& entry : std::filesystem::directory_iterator(dir_))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
      asideNames.push_back(entry.path().filename());
  // At most one file is set aside, although the store writes its record several times after the
  // damage.
  EXPECT_EQ(asideNames.size(), GetParam().movedAside ? 1u : 0u);
  EXPECT_TRUE(std::filesystem::is_regular_file(ledgerFile_));
  const Json record = Json::parse(std::ifstream(ledgerFile_));
  // The recovered purchase and the new one, each once.
  EXPECT_EQ(record["transactions"].size(), 2u) << record;
}

INSTANTIATE_TEST_SUITE_P(Damages, SandboxDamagedRecordTest, ::testing::ValuesIn(kDamages),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SandboxStoreTest, AnUnreadableRecordIsReportedByName) {
  // A directory where the file should be makes the record unreadable from the start.
  std::filesystem::create_directory(ledgerFile_);
  const QuietLog quiet;
  Log::TakeLines();
  Restart();
  const auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  // Searching backwards from position 0 tests the beginning of the line only; the reason in the
  // brackets is left open.
  EXPECT_EQ(lines[0].rfind("error: the sandbox store's record " + ledgerFile_.string() + " cannot be read (", 0), 0u)
      << lines[0];
  EXPECT_TRUE(store_->ledger().transactions().empty());
}

// Two runs of the game on one data directory, each with its own ledger in memory.
TEST_F(SandboxStoreTest, TwoStoresOnOneRecordKeepEachOthersTransactions) {
  Initialized();
  // Both stores start from an empty record and so both give their first purchase the number 1. The
  // random part keeps them apart: 99 is 63 in hex.
  SandboxStore other(Catalogue(), ledgerFile_, [] { return 99u; });
  RecordingListener otherListener;
  store_->QueueChoice({SandboxOutcome::Interrupted});
  Buy("coin_pack_1");
  other.Initialize(&otherListener, CoinPacks());
  // This store was not given to PurchaseService, so the test pumps it by hand.
  other.Pump();
  other.QueueChoice({SandboxOutcome::Interrupted});
  other.InitiatePurchase(*other.products().WithID("coin_pack_2"));
  Advance(kFrame);
  store_->QueueChoice({SandboxOutcome::Cancel});
  // This write comes from a store that had its ledger in memory before the other purchase was
  // made; it must add to the file and not replace what the other store wrote.
  Buy("coin_pack_3");
  Advance(kFrame);
  const Json record = Json::parse(std::ifstream(ledgerFile_));
  std::set<std::string> ids;
  for (const Json& t : record["transactions"]) ids.insert(t["id"].get<std::string>());
  EXPECT_EQ(ids, (std::set<std::string>{Id(1), "sandbox-1-0000000000000063", Id(2, 2)})) << record;
}

TEST_F(SandboxStoreTest, ACounterAtTheLargestIntGoesOnWithoutOverflow) {
  // The counter starts at the largest 32-bit int, so the second purchase needs a number beyond
  // that range.
  std::ofstream(ledgerFile_) << R"({"next": 2147483647, "transactions": []})";
  Restart();
  Initialized();
  Buy("coin_pack_1");
  Advance(kFrame);
  Buy("coin_pack_1");
  Advance(kFrame);
  EXPECT_EQ(store_->ledger().transactions().at(0).id, Id(2147483647, 1));
  // Written out because Id takes an int and cannot hold 2147483648.
  EXPECT_EQ(store_->ledger().transactions().at(1).id, "sandbox-2147483648-0000000000000002");
}

TEST_F(SandboxStoreTest, ARecordOfAnEarlierVersionStillReads) {
  // These ids have no random part. The finished purchase stays quiet, the charged one is delivered
  // under its short id, and the new one takes the number 3 with the first draw of the test.
  std::ofstream(ledgerFile_) << R"({"next": 3, "transactions": [
      {"id": "sandbox-1", "product": "coin_pack_1", "state": "Finished"},
      {"id": "sandbox-2", "product": "coin_pack_2", "state": "Charged"}]})";
  Restart();
  store_->Initialize(&listener_, CoinPacks());
  Advance(kFrame);
  EXPECT_EQ(listener_.calls, (Calls{"initialized 4", "process coin_pack_2 sandbox-2"}));
  Buy("coin_pack_1");
  Advance(kFrame);
  EXPECT_EQ(listener_.calls.back(), "process coin_pack_1 " + Id(3, 1));
}

// Approve, approve, decline before the next frame: the first answer settles it.
TEST_F(SandboxStoreTest, ADeferredPurchaseIsSettledOnce) {
  Initialized();
  store_->QueueChoice({SandboxOutcome::Deferred});
  Buy("coin_pack_1");
  Advance(kFrame);
  std::string error;
  EXPECT_TRUE(store_->Settle(Id(1), true, error)) << error;
  // The first answer changes the state at once, though the listener hears of it a frame later, so
  // a repeat in the same frame no longer finds a deferred transaction.
  EXPECT_FALSE(store_->Settle(Id(1), true, error));
  EXPECT_FALSE(store_->Settle(Id(1), false, error));
  EXPECT_EQ(error, "no deferred transaction \"" + Id(1) + "\"");
  Advance(1);
  EXPECT_EQ(listener_.calls, Calls{"process coin_pack_1 " + Id(1)});
  EXPECT_EQ(StateOf(Id(1)), TransactionState::Finished);
}

TEST_F(SandboxStoreTest, EveryCallAndCallbackIsAPlatformEvent) {
  // Drops the events from before the test, so that the list starts with its own Initialize.
  PlatformEvents::Take();
  Initialized();
  store_->QueueChoice({SandboxOutcome::Cancel});
  Buy("coin_pack_1");
  Advance(kFrame);
  std::vector<std::string> calls;
  for (const Json& event : PlatformEvents::Take())
    if (event["type"] == "purchase") calls.push_back(event["call"]);
  EXPECT_EQ(calls,
            (Calls{"Initialize", "OnInitialized", "QueueOutcome", "InitiatePurchase", "Outcome", "OnPurchaseFailed"}));
}

}  // namespace
}  // namespace pelloran::testing
