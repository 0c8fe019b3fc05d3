/*
 * Exercises buying coin packs end to end: the main scene runs against a sandbox store, a tap on a
 * pack starts a purchase, and a later frame brings the store's answer to IAPManager, which credits
 * the coins and opens the success popup. The tests compare the balance, the stored preferences,
 * the store's ledger and the log, which have to agree. Several simulate a restart by calling
 * Restart, clearing IAPManager's statics and loading the scene again, in that order. Log lines and
 * platform events are emptied by taking them, so a check sees only what happened since the last
 * take.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "menus/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Events.h"
#include "platform/core/Log.h"
#include "platform/services/purchase/PurchaseService.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Text.h"
#include "settings/VolumeButton.h"
#include "shop/IAPManager.h"
#include "shop/NoCoinsWrapper.h"
#include "shop/PurchaseScussessfulWrapper.h"
#include "shop/ShopPopupWrapper.h"
#include "unit/shop/SandboxFixture.h"

namespace pelloran::testing {
namespace {

using Lines = std::vector<std::string>;
constexpr double kFrame = 1.0 / 60;
// The balance after Launch, on which the expectations build: pack two at level 1 must leave 30000
// + 600000 coins.
constexpr int kFirstBalance = 30000;

// The main menu started with a sandbox store of the game's catalogue, as at launch.
class ShopTest : public SandboxFixture {
 protected:
  // The store's answer to initialisation has to be chosen before the scene loads, because loading
  // the scene starts the purchasing service. The log is emptied last, so a test can compare the
  // whole log with just the lines its own steps cause.
  void Launch(SandboxInit init = SandboxInit::Ok) {
    store_->SetInitialization(init);
    LoadScene("MainScene");
    GiveTodaysDailyBonus();
    Advance(0.1);
    Log::TakeLines();
  }
  // Throws on a wrong path instead of returning null, so the helpers below can use the result
  // directly and the failure names the path.
  static GameObject& Object(const std::string& path) {
    GameObject* object = Engine::Get().FindByPath(path);
    if (!object) throw std::runtime_error("no object at " + path);
    return *object;
  }
  static std::string TextAt(const std::string& path) { return Object(path).GetComponent<Text>()->text; }
  // A closed popup must still exist in the scene: a missing one throws in Object rather than
  // counting as closed.
  static bool Open(const std::string& popup) { return Object("CanvasPopups/" + popup).activeInHierarchy(); }
  // Packs count from 1, so Pack(2, "Buy/Price") gives "CanvasPopups/Shop/Panel/Pack2/Buy/Price".
  static std::string Pack(int pack, const std::string& part) {
    return "CanvasPopups/Shop/Panel/Pack" + std::to_string(pack) + "/" + part;
  }
  // A failed ASSERT_TRUE leaves only this helper; the calling test is marked as failed but runs
  // on.
  void Tap(const std::string& path) {
    std::string error;
    ASSERT_TRUE(Engine::Get().Tap(Object(path), &error)) << error;
  }
  // Opens the shop and taps a pack's buy button.
  void BuyInShop(int pack) {
    // The frame passes before the tap, not after it. The purchase has therefore only been started
    // on return, and the caller must advance at least one more frame to see the store's answer.
    ShopPopupWrapper::ShowPopup();
    Advance(kFrame);
    Tap(Pack(pack, "Buy"));
  }
  static int Balance() { return StatusGold::GetCoinTargetCount(); }
  // Builds a delivery by hand for tests that call ProcessPurchase directly. It never enters the
  // sandbox ledger, so the test alone decides which transaction id arrives and how often.
  static PurchaseEventArgs Delivery(const std::string& productId, const std::string& transactionId) {
    PurchaseEventArgs purchase;
    purchase.purchasedProduct.definition = {productId, productId, ProductType::Consumable};
    purchase.purchasedProduct.transactionID = transactionId;
    return purchase;
  }
  // Searching backwards from position 0 can match only at the start of a line, so a line with the
  // prefix further in is kept.
  static Lines Without(Lines lines, const std::string& prefix) {
    std::erase_if(lines, [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    return lines;
  }
};

struct PackCase {
  int level;
  std::array<const char*, 4> shown;
};
// GoogleTest calls this to describe a failing parameter, which would otherwise be printed as raw
// bytes.
void PrintTo(const PackCase& c, std::ostream* os) { *os << "level " << c.level; }

// ShopTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class PackAmountsTest : public ShopTest, public ::testing::WithParamInterface<PackCase> {};

TEST_P(PackAmountsTest, TheShopShowsEachPacksCoinsAtThePlayersLevel) {
  Launch();
  // The level is set before the popup opens, and no frame runs before the texts are read:
  // ShowPopup itself must fill in the amounts.
  StatusGold::SetPlayerLevel(GetParam().level);
  ShopPopupWrapper::ShowPopup();
  EXPECT_TRUE(Open("Shop"));
  for (int pack = 1; pack <= 4; ++pack) EXPECT_EQ(TextAt(Pack(pack, "Coins")), GetParam().shown[pack - 1]) << pack;
}

// Level 3 pays 1.15 times the level 1 amounts and level 100 six times. The odd values 114,999 and
// 1,724,999 are deliberate expectations: 1.15 times 100,000 would be 115,000, so a calculation
// that rounds to the nearest coin fails this row, while 690,000 and 4,600,000 come out whole.
INSTANTIATE_TEST_SUITE_P(Levels, PackAmountsTest,
                         ::testing::Values(PackCase{1, {"100,000", "600,000", "1,500,000", "4,000,000"}},
                                           PackCase{3, {"114,999", "690,000", "1,724,999", "4,600,000"}},
                                           PackCase{100, {"600,000", "3,600,000", "9,000,000", "24,000,000"}}),
                         [](const auto& param) { return "level" + std::to_string(param.param.level); });

TEST_F(ShopTest, BuyingPackTwoCreditsItOnceShowsTheAmountAndClosesTheShop) {
  Launch();
  const int xp = StatusGold::GetPlayerXpCount();
  BuyInShop(2);
  EXPECT_EQ(Balance(), kFirstBalance) << "nothing before the store answers";
  Advance(kFrame);
  EXPECT_EQ(Balance(), kFirstBalance + 600000);
  EXPECT_EQ(StatusGold::GetPlayerXpCount(), xp) << "bought coins are not experience";
  // The credit has to reach the stored preferences as well as the running game, or a restart would
  // lose it.
  EXPECT_EQ(Prefs::GetInt("playerCoinCount"), kFirstBalance + 600000);
  EXPECT_TRUE(Open("PurchaseSuccessful"));
  EXPECT_EQ(TextAt("CanvasPopups/PurchaseSuccessful/Panel/Amount"), "600,000");
  EXPECT_FALSE(Open("Shop"));
  EXPECT_EQ(Log::TakeLines(), (Lines{"Purchasing product asychronously: 'coin_pack_2'",
                                     "ProcessPurchase: PASS. Product: 'coin_pack_2'"}));
  EXPECT_EQ(StateOf(Id(1)), TransactionState::Finished);
  // Ten more seconds give the store time to deliver again; a finished transaction must not add a
  // second 600000.
  Advance(10);
  EXPECT_EQ(Balance(), kFirstBalance + 600000);
}

TEST_F(ShopTest, PackFourAtLevelOneHundredCreditsTwentyFourMillion) {
  Launch();
  StatusGold::SetPlayerLevel(100);
  BuyInShop(4);
  Advance(kFrame);
  // Pack four holds 4,000,000 coins at level 1, and six times that at level 100.
  EXPECT_EQ(Balance(), kFirstBalance + 24000000);
  EXPECT_EQ(TextAt("CanvasPopups/PurchaseSuccessful/Panel/Amount"), "24,000,000");
}

TEST_F(ShopTest, WithTheServiceUnavailableTheShopShowsAmountsAndTapsOnlyLog) {
  Launch(SandboxInit::ServiceUnavailable);
  EXPECT_FALSE(IAPManager::IsInitialized());
  BuyInShop(1);
  Advance(1);
  EXPECT_EQ(TextAt(Pack(1, "Coins")), "100,000");
  for (int pack = 1; pack <= 4; ++pack) EXPECT_EQ(TextAt(Pack(pack, "Buy/Price")), "Buy") << pack;
  EXPECT_EQ(Log::TakeLines(), Lines{"BuyProductID FAIL. Not initialized."});
  EXPECT_EQ(Balance(), kFirstBalance);
  // The refusal comes before the store is asked, so not even a failed transaction is recorded.
  EXPECT_TRUE(store_->ledger().transactions().empty());
}

TEST_F(ShopTest, TheFailedInitialisationIsLoggedWithItsReason) {
  // Launch is not used here because it empties the log at its end and would throw away the very
  // line this test looks for.
  store_->SetInitialization(SandboxInit::NoProducts);
  LoadScene("MainScene");
  Advance(0.1);
  EXPECT_EQ(Without(Log::TakeLines(), "warning"), Lines{"OnInitializeFailed InitializationFailureReason:NoProducts"});
}

TEST_F(ShopTest, PriceLabelsShowTheStorePricesOnceTheServiceIsReady) {
  Launch(SandboxInit::Hanging);
  ShopPopupWrapper::ShowPopup();
  Advance(1);
  EXPECT_EQ(TextAt(Pack(2, "Buy/Price")), "Buy") << "the scene's text while the service is not ready";
  auto catalogue = Catalogue();
  // The service is asked for all the coin packs, but this second store no longer lists pack three,
  // which gives one missing product among three priced ones.
  std::erase_if(catalogue, [](const Product& p) { return p.definition.id == "coin_pack_3"; });
  SandboxStore sparse(catalogue, std::nullopt);
  RecordingListener listener;
  sparse.Initialize(&listener, CoinPacks());
  sparse.Pump();
  // The scene's own store never finishes initialising, so the test plays its part and hands the
  // manager the sparse store, which already answered its own listener above.
  IAPManager::OnInitialized(&sparse, &sparse);
  Advance(kFrame);
  EXPECT_EQ(TextAt(Pack(1, "Buy/Price")), "0.99 USD");
  EXPECT_EQ(TextAt(Pack(2, "Buy/Price")), "4.99 USD");
  EXPECT_EQ(TextAt(Pack(3, "Buy/Price")), "Buy") << "a product the store does not list keeps the scene's text";
  EXPECT_EQ(TextAt(Pack(4, "Buy/Price")), "19.99 USD");
  EXPECT_EQ(IAPManager::Instance()->GetProductPriceFromStore("coin_pack_3"), "");
  Tap(Pack(3, "Buy"));
  EXPECT_EQ(Log::TakeLines().back(),
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
  // The statics outlive the test, while the sparse store is a local whose address the manager was
  // given; they are reset before it is destroyed.
  IAPManager::statics = {};
}

TEST_F(ShopTest, ACancelledPurchaseLogsTheStoreIdAndChangesNothing) {
  Launch();
  // The choice is queued before the tap, since it decides how the next purchase ends.
  store_->QueueChoice({SandboxOutcome::Cancel});
  BuyInShop(2);
  Advance(kFrame);
  // The failure line names the product by its id in the store, not by the game's 'coin_pack_2'.
  EXPECT_EQ(Log::TakeLines().back(),
            "OnPurchaseFailed: FAIL. Product: 'pelloran.coins.stack', PurchaseFailureReason: Cancelled");
  EXPECT_EQ(Balance(), kFirstBalance);
  EXPECT_TRUE(Open("Shop"));
  EXPECT_FALSE(Open("PurchaseSuccessful"));
}

// The manager's object goes with the main scene; the class-wide listener still takes the purchase.
TEST_F(ShopTest, ASlowPurchaseApprovedAfterASceneChangeIsCreditedOnce) {
  Launch();
  store_->QueueChoice(*ParseSandboxChoice("slow:3"));
  BuyInShop(1);
  GameScenes::Enter("Game1Scene");
  // The approval is due three seconds after the tap. One second covers the scene change, and the
  // 2.5 below bring the total to 3.5, so the answer arrives when the manager's object is already
  // gone.
  Advance(1);
  ASSERT_EQ(Engine::Get().CurrentScene(), "Game1Scene");
  EXPECT_EQ(Engine::Get().Find("IAPManager"), nullptr);
  Advance(2.5);
  EXPECT_EQ(Balance(), kFirstBalance + 100000);
  EXPECT_TRUE(Open("PurchaseSuccessful"));
  Tap("CanvasPopups/PurchaseSuccessful/Panel/Home");
  // Back in the main scene the service starts anew; the extra seconds would show a second credit
  // if the transaction were still open.
  Advance(5);
  EXPECT_EQ(Engine::Get().CurrentScene(), "MainScene");
  EXPECT_EQ(Balance(), kFirstBalance + 100000);
  EXPECT_EQ(StateOf(Id(1)), TransactionState::Finished);
}

TEST_F(ShopTest, ARedeliveryOfACreditedTransactionIsAnsweredCompleteWithoutCrediting) {
  Launch();
  EXPECT_EQ(IAPManager::ProcessPurchase(Delivery("coin_pack_1", "t-7")), PurchaseProcessingResult::Complete);
  // The popup and the log of the first delivery are cleared away, so that whatever is found after
  // the second delivery was caused by it alone.
  PurchaseScussessfulWrapper::ClosePopup();
  Log::TakeLines();
  // Complete is the right answer even though nothing is credited: Pending would make the store
  // deliver the same transaction again at later starts.
  EXPECT_EQ(IAPManager::ProcessPurchase(Delivery("coin_pack_1", "t-7")), PurchaseProcessingResult::Complete);
  EXPECT_EQ(Balance(), kFirstBalance + 100000);
  EXPECT_FALSE(Open("PurchaseSuccessful"));
  // The PASS line stands for a recognised product, not for a credit; it is logged before the
  // transaction id is looked up.
  EXPECT_EQ(Log::TakeLines(), (Lines{"ProcessPurchase: PASS. Product: 'coin_pack_1'",
                                     "ProcessPurchase: transaction 't-7' was credited before"}));
  EXPECT_EQ(IAPManager::ProcessPurchase(Delivery("coin_pack_1", "t-8")), PurchaseProcessingResult::Complete);
  EXPECT_EQ(Balance(), kFirstBalance + 200000) << "another transaction of the same pack is credited";
}

// As after a kill between the credit and the store's "finished" mark: the ledger still says delivered.
TEST_F(ShopTest, ACreditedPurchaseTheStoreStillHoldsIsFinishedAtTheNextStartWithoutCredit) {
  Launch();
  BuyInShop(2);
  Advance(kFrame);
  ASSERT_EQ(Balance(), kFirstBalance + 600000);
  // Only the store's side is turned back to Delivered. The preferences keep both the coins and the
  // credited id, and that id is what must stop a second credit.
  Json ledger = Json::parse(std::ifstream(ledgerFile_));
  ledger["transactions"][0]["state"] = "Delivered";
  // The temporary stream is closed at the end of this statement, so the edited ledger is fully on
  // disk before Restart.
  std::ofstream(ledgerFile_) << ledger.dump();
  Restart();
  // Statics survive a scene load, so they are cleared by hand to stand for a new process.
  IAPManager::statics = {};
  LoadScene("MainScene");
  Advance(0.1);
  EXPECT_EQ(Balance(), kFirstBalance + 600000);
  EXPECT_EQ(StateOf(Id(1)), TransactionState::Finished);
  EXPECT_EQ(Log::TakeLines().back(), "ProcessPurchase: transaction '" + Id(1) + "' was credited before");
}

// The record lost between two runs: the store starts its numbers again, and the new purchase is
// still a transaction of its own, credited like any other.
TEST_F(ShopTest, APurchaseAfterTheStoresRecordWasDamagedIsCredited) {
  Launch();
  BuyInShop(1);
  Advance(kFrame);
  PurchaseScussessfulWrapper::ClosePopup();
  std::ofstream(ledgerFile_) << "{not json";
  // The ledger has a second copy. It must go as well, or the store could recover its record and
  // keep counting from there.
  std::filesystem::remove(SandboxLedger::CopyOf(ledgerFile_));
  const QuietLog quiet;
  Restart();
  IAPManager::statics = {};
  LoadScene("MainScene");
  Advance(0.1);
  Log::TakeLines();
  BuyInShop(1);
  Advance(kFrame);
  // 30000 plus 100000 twice. If the new purchase came under the first one's id, it would be taken
  // for a redelivery and the balance would stay at 130000.
  EXPECT_EQ(Balance(), kFirstBalance + 200000);
  EXPECT_TRUE(Open("PurchaseSuccessful"));
  EXPECT_EQ(Log::TakeLines().back(), "ProcessPurchase: PASS. Product: 'coin_pack_1'");
}

// Stored lists of credited ids as earlier builds and damage leave them.
struct CreditedListCase {
  const char* name;
  const char* stored;
  const char* delivered;
  // When true, the delivery must add no coins and leave the list untouched, so storedAfter equals
  // stored in those rows.
  bool creditedBefore;
  const char* storedAfter;
};
void PrintTo(const CreditedListCase& c, std::ostream* os) { *os << c.name; }

class CreditedListTest : public ShopTest, public ::testing::WithParamInterface<CreditedListCase> {};

TEST_P(CreditedListTest, NoStoredFormMergesTwoIdsAndADamagedListIsMended) {
  const CreditedListCase& c = GetParam();
  Launch();
  // The list is replaced after Launch, so the manager has to read it at the delivery and not rely
  // on a copy from the start.
  Prefs::SetString(StorageKeys::kIapCreditedTransactions, c.stored);
  IAPManager::ProcessPurchase(Delivery("coin_pack_2", c.delivered));
  EXPECT_EQ(Balance(), kFirstBalance + (c.creditedBefore ? 0 : 600000));
  EXPECT_EQ(Prefs::GetString(StorageKeys::kIapCreditedTransactions), c.storedAfter);
  IAPManager::ProcessPurchase(Delivery("coin_pack_2", c.delivered));
  EXPECT_EQ(Balance(), kFirstBalance + (c.creditedBefore ? 0 : 600000)) << "a redelivery credits nothing";
}

// An id is written with a space after it. Appending blindly to "old-1" would give "old-1sandbox-1
// ", hence the row that expects a space put between them. Such a glued list still counts sandbox-1
// as credited, so no coins are paid twice. The last row guards the opposite mistake: "sandbox-12"
// contains "sandbox-1", yet that is another transaction and its 600000 coins are due.
INSTANTIATE_TEST_SUITE_P(
    Lists, CreditedListTest,
    ::testing::Values(
        CreditedListCase{"as_written", "old-1 old-2 ", "sandbox-1", false, "old-1 old-2 sandbox-1 "},
        CreditedListCase{"without_its_last_space", "old-1", "sandbox-1", false, "old-1 sandbox-1 "},
        CreditedListCase{"other_white_space", "\nold-1\t\told-2", "old-2", true, "\nold-1\t\told-2"},
        CreditedListCase{"glued_by_an_earlier_build", "old-1sandbox-1 ", "sandbox-1", true, "old-1sandbox-1 "},
        CreditedListCase{"one_id_the_start_of_another", "sandbox-12 ", "sandbox-1", false, "sandbox-12 sandbox-1 "}),
    [](const auto& param) { return std::string(param.param.name); });

// A second run holds the player's store: it can only be read, and the credit lasts for this run.
TEST_F(ShopTest, ACreditThatCannotBeSavedLeavesThePurchasePendingAndTellsThePlayer) {
  const std::filesystem::path file = dir_ / "prefs.db";
  const QuietLog quiet;
  {
    auto holder = std::make_unique<PrefsStore>();
    // The holder opens the file first, which is why the second Open returns false and leaves a
    // store that can be read but not written.
    ASSERT_TRUE(holder->Open(file));
    PrefsStore readOnly;
    ASSERT_FALSE(readOnly.Open(file));
    // The preferences are switched before Launch, so the whole run, from the scene's start on,
    // works on the read-only store.
    Prefs::Use(&readOnly);
    Launch();
    const int before = Balance();
    BuyInShop(1);
    Advance(kFrame);
    EXPECT_EQ(Balance(), before + 100000) << "the coins are there for this run";
    EXPECT_TRUE(Open("PurchaseSuccessful"));
    EXPECT_EQ(TextAt("CanvasPopups/PurchaseSuccessful/Panel/Message"),
              "coins added for now: they could not be saved, so the store delivers them again at your next start");
    EXPECT_EQ(StateOf(Id(1)), TransactionState::Delivered) << "not finished";
    // Pending here, unlike a redelivery after a saved credit: answering Complete would finish the
    // transaction, and the coins would be lost with this run.
    EXPECT_EQ(IAPManager::ProcessPurchase(Delivery("coin_pack_1", Id(1))), PurchaseProcessingResult::Pending);
    EXPECT_EQ(Balance(), before + 100000) << "a delivery again in this run credits nothing";
    // The read-only store dies with this block, so the preferences must point elsewhere first. The
    // qualified name is needed because store_ alone means the sandbox store.
    Prefs::Use(EngineFixture::store_.get());
  }
  PrefsStore writable;
  // This works only now that the holder has released the file at the end of the block above.
  ASSERT_TRUE(writable.Open(file));
  Prefs::Use(&writable);
  Restart();
  IAPManager::statics = {};
  LoadScene("MainScene");
  Advance(0.1);
  EXPECT_EQ(StateOf(Id(1)), TransactionState::Finished);
  // One pack, not two: the first run's 100000 never reached the file, so the redelivery is the
  // first credit to be saved.
  EXPECT_EQ(Prefs::GetInt("playerCoinCount"), kFirstBalance + 100000);
  EXPECT_EQ(Prefs::GetString(StorageKeys::kIapCreditedTransactions), Id(1) + " ");
  EXPECT_EQ(TextAt("CanvasPopups/PurchaseSuccessful/Panel/Message"), "coins added to your balance");
  Prefs::Use(EngineFixture::store_.get());
}

TEST_F(ShopTest, TwoInitialisationsDeliverAnInterruptedPurchaseOnce) {
  Launch();
  store_->QueueChoice({SandboxOutcome::Interrupted});
  BuyInShop(3);
  Advance(1);
  EXPECT_EQ(Balance(), kFirstBalance);
  Restart();
  IAPManager::statics = {};
  // This starts the service once by hand, and loading the scene starts it again. The purchase left
  // open must be paid once: 30000 + 1500000, not 3030000.
  IAPManager::InitializePurchasing();
  LoadScene("MainScene");
  Advance(1);
  EXPECT_EQ(Balance(), kFirstBalance + 1500000);
  EXPECT_EQ(StateOf(Id(1)), TransactionState::Finished);
}

TEST_F(ShopTest, AnUnknownProductIsAnsweredCompleteAndNothingIsCredited) {
  Launch();
  // The id differs from 'coin_pack_1' only in its capitals, so product ids are matched exactly.
  // Complete keeps the store from delivering forever something the game cannot credit.
  EXPECT_EQ(IAPManager::ProcessPurchase(Delivery("Coin_Pack_1", "t-1")), PurchaseProcessingResult::Complete);
  EXPECT_EQ(Log::TakeLines(), Lines{"ProcessPurchase: FAIL. Unrecognized product: 'Coin_Pack_1'"});
  EXPECT_EQ(Balance(), kFirstBalance);
}

TEST_F(ShopTest, ACreditedPurchaseIsAnsweredCompleteEvenWithoutItsPopup) {
  Launch();
  // With its object destroyed there is no popup to open; neither the credit nor the answer to the
  // store may depend on it.
  Engine::Get().Destroy(&Object("CanvasPopups/PurchaseSuccessful"));
  Advance(kFrame);
  EXPECT_EQ(IAPManager::ProcessPurchase(Delivery("coin_pack_2", "t-1")), PurchaseProcessingResult::Complete);
  EXPECT_EQ(Balance(), kFirstBalance + 600000);
}

TEST_F(ShopTest, TheNoCoinsPopupShowsBalanceAndExperienceAndLeadsToTheShop) {
  Launch();
  StatusGold::SetCoinCount(1234567);
  // This adds to the experience, so the 1,500 expected below also relies on a new player starting
  // from zero.
  StatusGold::IncreasePlayerXpCount(1500);
  NoCoinsWrapper::ShowPopup();
  EXPECT_TRUE(Open("NoCoins"));
  EXPECT_EQ(TextAt("CanvasPopups/NoCoins/Panel/Coins/Value"), "1,234,567");
  EXPECT_EQ(TextAt("CanvasPopups/NoCoins/Panel/Experience/Value"), "1,500");
  Tap("CanvasPopups/NoCoins/Panel/ToShop");
  EXPECT_FALSE(Open("NoCoins"));
  EXPECT_TRUE(Open("Shop"));
  EXPECT_EQ(TextAt(Pack(1, "Coins")), "100,000");
}

// A blast refused for want of coins asks for the popup once per box, all in one frame.
TEST_F(ShopTest, TheNoCoinsPopupSoundsOnceAFrame) {
  Launch();
  // Taking the events empties the queue, so a call counts the notices since the previous take. The
  // condition adds 0 or 1 for an event.
  const auto notices = [] {
    int count = 0;
    for (const Json& event : PlatformEvents::Take()) count += event["type"] == "sound" && event["clip"] == "notice";
    return count;
  };
  PlatformEvents::Take();
  // No frame passes between the eight calls, so all but the first must stay silent.
  for (int box = 0; box < 8; ++box) NoCoinsWrapper::ShowPopup();
  EXPECT_EQ(notices(), 1);
  Advance(kFrame);
  NoCoinsWrapper::ShowPopup();
  EXPECT_EQ(notices(), 1) << "the next frame sounds again";
}

TEST_F(ShopTest, TheMenusShopButtonAndTheCoinCounterOpenTheShopAndItsCloseButtonClosesIt) {
  Launch();
  Tap("CanvasMainMenu/MenuButtons/Shop");
  EXPECT_TRUE(Open("Shop"));
  Tap("CanvasPopups/Shop/Panel/Close");
  EXPECT_FALSE(Open("Shop"));
  Tap("CanvasMainMenu/AccountHud/CoinCount");
  EXPECT_TRUE(Open("Shop"));
  StatusGold::CloseShop();
  EXPECT_FALSE(Open("Shop"));
}

TEST_F(ShopTest, GoingHomeFromTheSuccessPopupInAGameReturnsToTheMainScene) {
  Launch();
  GameScenes::Enter("Game2Scene");
  Advance(1);
  // The popup is opened directly, without a purchase, since only its way home is tested.
  PurchaseScussessfulWrapper::OpenPopup(5);
  Tap("CanvasPopups/PurchaseSuccessful/Panel/Home");
  Advance(kFrame);
  EXPECT_EQ(Engine::Get().CurrentScene(), "MainScene");
  EXPECT_EQ(StatusGold::statics.appScreen, StatusGold::AppScreen::Home);
  EXPECT_FALSE(Open("PurchaseSuccessful"));
}

// The shop's buttons dip and spring back, and clink at the effects volume while sound is on.
TEST_F(ShopTest, AShopButtonAnswersATapWithMotionAndASoundUnlessSoundIsOff) {
  Launch();
  Prefs::SetFloat(StorageKeys::kSettingsVolumeEffects, 0.4f);
  // One choice for each of the two taps below. An approved purchase would close the shop a frame
  // later, and the second button could not be tapped.
  store_->QueueChoice({SandboxOutcome::Deferred});
  store_->QueueChoice({SandboxOutcome::Deferred});
  ShopPopupWrapper::ShowPopup();
  Advance(kFrame);
  PlatformEvents::Take();
  GameObject& buy = Object(Pack(1, "Buy"));
  Tap(Pack(1, "Buy"));
  Advance(0.06);
  EXPECT_LT(buy.rect.localScale.x, 0.97f);
  Advance(0.2);
  // Compared exactly: the motion must end by setting the scale to 1, not by coming close to it.
  EXPECT_EQ(buy.rect.localScale.x, 1.0f);
  std::vector<Json> sounds;
  for (const Json& event : PlatformEvents::Take())
    if (event["type"] == "sound") sounds.push_back(event);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["clip"], "coin_tap");
  EXPECT_FLOAT_EQ(sounds[0]["volume"].get<float>(), 0.4f);

  Prefs::SetInt(StorageKeys::kVolumeOnOff, 0);

  VolumeButton::statics.musicIsOn.reset();  // as the sound switch refreshes it
  Tap(Pack(2, "Buy"));
  Advance(0.06);
  EXPECT_LT(Object(Pack(2, "Buy")).rect.localScale.x, 0.97f) << "the motion stays without sound";
  // The events of the first tap were taken above, so a sound found here could only come from the
  // second.
  for (const Json& event : PlatformEvents::Take()) EXPECT_NE(event["type"], "sound") << event;
}

}  // namespace
}  // namespace pelloran::testing
