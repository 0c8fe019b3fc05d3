// The coin shop through the real game: a fresh player spends every coin on real spins, meets the
// no-coins popup, buys a pack through the shop; and purchases survive a game killed at the worst
// moments: every charged purchase is credited once, none twice, none lost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <sstream>

#include "blackbox/GameProcess.h"
#include "blackbox/Requests.h"

namespace pelloran::blackbox {
namespace {

constexpr int kFirstBalance = 30000;
constexpr int kPack1 = 100000;
// Paid once, at the second start of the player's first day; later starts that day pay nothing.
constexpr int kDailyBonus = 10000;
constexpr const char* kKillVariable = "PELLORAN_SANDBOX_KILL_BEFORE_FINISH";

class ShopBlackBox : public ::testing::Test {
 protected:
  std::vector<std::string> Args() const { return RunArgs(dir_, "2026-03-14T09:30:00", 5); }
  // A game that kills itself right after its n-th delivery, before the store's "finished" mark.
  std::unique_ptr<GameProcess> StartKilledAtDelivery(int n) {
    setenv(kKillVariable, std::to_string(n).c_str(), 1);
    auto game = std::make_unique<GameProcess>(Args());
    unsetenv(kKillVariable);
    return game;
  }
  static Json Transactions(GameProcess& game) { return Ask(game, {{"cmd", "store"}})["transactions"]; }
  static std::set<std::string> Credited(GameProcess& game) {
    const Json prefs = Prefs(game);
    std::set<std::string> ids;
    if (!prefs.contains("IAP_CREDITED_TRANSACTIONS")) return ids;
    std::istringstream text(prefs["IAP_CREDITED_TRANSACTIONS"]["value"].get<std::string>());
    for (std::string id; text >> id;) EXPECT_TRUE(ids.insert(id).second) << id << " is recorded twice";
    return ids;
  }
  static std::string Pack(int pack, const std::string& part) {
    return "CanvasPopups/Shop/Panel/Pack" + std::to_string(pack) + "/" + part;
  }

  // After a clean start has delivered what the store holds, every charged purchase is finished and
  // credited once: the balance is the first balance and the day's bonus plus one pack 1 per
  // finished purchase.
  void ExpectEveryChargeCreditedOnce() {
    GameProcess game(Args());
    Advance(game, 1);
    std::set<std::string> finished;
    for (const Json& t : Transactions(game)) {
      EXPECT_NE(t["state"], "Charged") << t;
      EXPECT_NE(t["state"], "Delivered") << t;
      if (t["state"] == "Finished") finished.insert(t["id"]);
    }
    EXPECT_EQ(Credited(game), finished);
    EXPECT_EQ(Field(game, "StatusGold.coinTargetCount"),
              kFirstBalance + kDailyBonus + kPack1 * static_cast<int>(finished.size()));
  }

  TempDir dir_;
};

TEST_F(ShopBlackBox, AFreshPlayerSpendsEveryCoinMeetsTheNoCoinsPopupAndBuysAPack) {
  {
    GameProcess game(Args());
    Tap(game, "MainMenuScreen/Games/Game1");
    Advance(game, 1);
    ASSERT_EQ(Scene(game), "Game1Scene");
    // Draws of 1 open empty boxes; 300 spins of 100 coins spend the first balance.
    int spins = 0;
    while (!Showing(game, "CanvasPopups/NoCoins") && spins < 400) {
      for (int box = 0; box < 15; ++box, ++spins) {
        Draws(game, {1.0});
        Tap(game, "Game/Board/Box" + std::to_string(box));
      }
      Advance(game, 1);
    }
    ASSERT_TRUE(Showing(game, "CanvasPopups/NoCoins"));
    EXPECT_EQ(Field(game, "StatusGold.coinTargetCount"), 0);
    EXPECT_EQ(Field(game, "StatusGold.spinCount"), 300);
    EXPECT_EQ(TextOf(game, "CanvasPopups/NoCoins/Panel/Coins/Value"), "0");

    Tap(game, "CanvasPopups/NoCoins/Panel/ToShop");
    Advance(game, 0.1);
    EXPECT_FALSE(Showing(game, "CanvasPopups/NoCoins"));
    ASSERT_TRUE(Showing(game, "CanvasPopups/Shop"));
    EXPECT_EQ(TextOf(game, Pack(1, "Coins")), "100,000");
    EXPECT_EQ(TextOf(game, Pack(1, "Buy/Price")), "0.99 USD");
    Events(game);
    Ask(game, {{"cmd", "log"}});
    Tap(game, Pack(1, "Buy"));
    Advance(game, 0.1);
    EXPECT_EQ(Field(game, "StatusGold.coinTargetCount"), kPack1);
    EXPECT_EQ(Field(game, "StatusGold.playerXpCount"), 0);
    EXPECT_TRUE(Showing(game, "CanvasPopups/PurchaseSuccessful"));
    EXPECT_FALSE(Showing(game, "CanvasPopups/Shop"));
    EXPECT_EQ(TextOf(game, "CanvasPopups/PurchaseSuccessful/Panel/Amount"), "100,000");
    const Json lines = Ask(game, {{"cmd", "log"}})["lines"];
    EXPECT_EQ(lines, Json({"Purchasing product asychronously: 'coin_pack_1'",
                           "ProcessPurchase: PASS. Product: 'coin_pack_1'"}));
    std::vector<std::string> calls;
    const Json events = Events(game);
    for (const Json& event : events)
      if (event["type"] == "purchase") calls.push_back(event["call"]);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"InitiatePurchase", "Outcome", "ProcessPurchase", "ProcessPurchaseAnswer"}))
        << events;
    Tap(game, "CanvasPopups/PurchaseSuccessful/Panel/Home");
    Advance(game, 1);
    EXPECT_EQ(Scene(game), "MainScene");
    EXPECT_EQ(Field(game, "StatusGold.appScreen"), "Home");
  }
  GameProcess again(Args());
  Advance(again, 1);
  EXPECT_EQ(Field(again, "StatusGold.coinTargetCount"), kPack1 + kDailyBonus);
  const Json transactions = Transactions(again);
  ASSERT_EQ(transactions.size(), 1u) << transactions;
  EXPECT_EQ(transactions[0]["product"], "coin_pack_1");
  EXPECT_EQ(transactions[0]["state"], "Finished");
}

TEST_F(ShopBlackBox, AGameKilledBetweenTheCreditAndTheFinishedMarkIsNotCreditedAgain) {
  {
    auto game = StartKilledAtDelivery(1);
    Tap(*game, "CanvasMainMenu/MenuButtons/Shop");
    Advance(*game, 0.1);
    Tap(*game, Pack(2, "Buy"));
    const Json answer = game->Request({{"cmd", "advance"}, {"seconds", 0.1}});
    ASSERT_EQ(answer["ok"], false) << "the game dies on the delivery";
  }
  GameProcess game(Args());
  Advance(game, 0.5);
  EXPECT_EQ(Field(game, "StatusGold.coinTargetCount"), kFirstBalance + kDailyBonus + 600000);
  const Json transactions = Transactions(game);
  ASSERT_EQ(transactions.size(), 1u) << transactions;
  const std::string id = transactions[0]["id"];
  EXPECT_EQ(transactions[0]["state"], "Finished");
  EXPECT_EQ(Credited(game), std::set<std::string>{id});
  const Json lines = Ask(game, {{"cmd", "log"}})["lines"];
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ProcessPurchase: transaction '" + id + "' was credited before"),
            lines.end())
      << lines;
}

// A second run finds the player's store held by the first and can only read it: its purchase
// stays pending, and the next start that can save delivers it, once.
TEST_F(ShopBlackBox, APurchaseWhoseCreditCannotBeSavedIsDeliveredOnceWhenSavingWorksAgain) {
  {
    GameProcess holder(Args());
    Advance(holder, 0.5);
    GameProcess readOnly(Args());
    Advance(readOnly, 0.5);
    Tap(readOnly, "CanvasMainMenu/MenuButtons/Shop");
    Advance(readOnly, 0.1);
    Tap(readOnly, Pack(1, "Buy"));
    Advance(readOnly, 0.1);
    EXPECT_TRUE(Showing(readOnly, "CanvasPopups/PurchaseSuccessful"));
    EXPECT_EQ(TextOf(readOnly, "CanvasPopups/PurchaseSuccessful/Panel/Message"),
              "coins added for now: they could not be saved, so the store delivers them again at your next start");
    const Json transactions = Transactions(readOnly);
    ASSERT_EQ(transactions.size(), 1u) << transactions;
    EXPECT_EQ(transactions[0]["state"], "Delivered");
  }
  ExpectEveryChargeCreditedOnce();
  GameProcess later(Args());
  Advance(later, 1);
  const Json transactions = Transactions(later);
  ASSERT_EQ(transactions.size(), 1u) << transactions;
  EXPECT_EQ(transactions[0]["state"], "Finished");
  EXPECT_EQ(Field(later, "StatusGold.coinTargetCount"), kFirstBalance + kDailyBonus + kPack1);
}

// Rounds of purchases with mixed outcomes, each ended by a kill: half at a delivery picked at
// random, half from outside after a random number of requests. The draws are seeded.
TEST_F(ShopBlackBox, KillsAtRandomMomentsOfAStreamOfPurchasesNeitherLoseNorDoubleACredit) {
  std::mt19937 random(2026);
  const std::vector<std::string> outcomes = {"approve", "approve", "slow:0.5", "interrupted", "decline"};
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const bool selfKill = round % 2 == 0;
    auto game =
        selfKill ? StartKilledAtDelivery(1 + static_cast<int>(random() % 4)) : std::make_unique<GameProcess>(Args());
    const int requests = 20 + static_cast<int>(random() % 60);
    bool alive = true;
    for (int i = 0; alive && i < requests; i += 4) {
      const std::string outcome = outcomes[random() % outcomes.size()];
      alive = game->Request({{"cmd", "store"}, {"queue", {outcome}}})["ok"] == true &&
              game->Request({{"cmd", "tap"}, {"path", "CanvasMainMenu/MenuButtons/Shop"}})["ok"] == true &&
              game->Request({{"cmd", "tap"}, {"path", Pack(1, "Buy")}})["ok"] == true &&
              game->Request({{"cmd", "advance"}, {"seconds", (random() % 8) / 10.0}})["ok"] == true;
    }
    game->Kill();
    ExpectEveryChargeCreditedOnce();
  }
}

}  // namespace
}  // namespace pelloran::blackbox
