/*
 * Drives the trophy collection through the running menu: a test sets the player's level and the
 * won flags in the preferences, opens the popup, and reads the result back from the object tree.
 * Opening is what redraws the cards, so a changed level or a new win shows only after the next
 * OpenCollection. Rewards come from GenerateTrophyReward, which picks among the trophies in reach
 * that are not yet won and stores the win. Queued random draws make that pick predictable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "account/LevelUpWrapper.h"
#include "account/StorageKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprites.h"
#include "rewards/TrophiesWrapper.h"
#include "unit/rewards/RewardsFixture.h"

namespace pelloran::testing {
namespace {

class TrophiesTest : public RewardsFixture {
 protected:
  // The alpha of the card's picture tells whether the trophy was drawn as won: 1 for won,
  // TrophyCardItem::kAlphaNotWon otherwise.
  static float PictureAlpha(int trophyId) {
    return Object(CardPath(trophyId) + "/Picture").GetComponent<Image>()->color.a;
  }
  // True needs all three marks active, so an expected false is met as soon as one of them is
  // hidden.
  static bool LockMarksShow(int trophyId) {
    const std::string card = CardPath(trophyId);
    return Object(card + "/LockMark").activeSelf() && Object(card + "/LevelPlate").activeSelf() &&
           Object(card + "/LockIcon").activeSelf();
  }
  // Two frames run after the popup opens, and the tests read the cards only after that.
  void OpenCollection() {
    TrophiesWrapper::OpenPopup();
    Advance(kFrame * 2);
  }
  // Puts every stored entry into one text with both its number values and its string, so that
  // comparing two snapshots shows an added, removed or changed key without naming it.
  std::string StoreText() const {
    std::string text;
    for (const PrefEntry& e : store_->All())
      text +=
          e.key + "=" + std::to_string(e.intValue) + "/" + std::to_string(e.floatValue) + "/" + e.stringValue + "\n";
    return text;
  }
  // Joins the taken lines into one text, so that a message can be searched for wherever it stands
  // in the log.
  static std::string AllLogLines() {
    std::string all;
    for (const std::string& line : Log::TakeLines()) all += line + "\n";
    return all;
  }
};

TEST_F(TrophiesTest, TheCollectionHoldsTwelveCardsWithTheirOwnIdsLevelsAndPictures) {
  const std::vector<TrophyCardItem*> cards = TrophiesWrapper::Cards();
  ASSERT_EQ(cards.size(), static_cast<size_t>(kTrophyCount));
  std::set<int> levels;
  for (size_t i = 0; i < cards.size(); ++i) {
    SCOPED_TRACE(i);
    // Ids count from 1 and the list from 0: cards[0] has id 1 and takes its level from
    // UnlockLevels()[0].
    EXPECT_EQ(cards[i]->trophyId, static_cast<int>(i) + 1);
    EXPECT_EQ(cards[i]->unlockLevel, UnlockLevels()[i]);
    EXPECT_TRUE(Sprites::Exists(TrophiesWrapper::SpritePath(cards[i]->trophyId)));
    levels.insert(cards[i]->unlockLevel);
  }
  // The set drops duplicates, so equal sizes mean that no two trophies share an unlock level.
  EXPECT_EQ(levels.size(), cards.size());
  // Game unlocks own these levels.
  for (int gameLevel : {10, 20, 30}) EXPECT_FALSE(levels.contains(gameLevel)) << gameLevel;
}

TEST_F(TrophiesTest, TheMenuButtonOpensTheCollectionAndItsCloseControlClosesIt) {
  Tap("CanvasMainMenu/MenuButtons/Trophies");
  EXPECT_TRUE(Showing("CanvasPopups/Trophies"));
  Advance(kFrame * 2);
  EXPECT_EQ(TrophiesWrapper::statics.TrophyStateDictionary.size(), static_cast<size_t>(kTrophyCount));
  Tap("CanvasPopups/Trophies/Panel/Close");
  EXPECT_FALSE(Showing("CanvasPopups/Trophies"));
}

TEST_F(TrophiesTest, ACardShowsItsLevelAndTitleAndLosesItsLockMarksOnceInReach) {
  // Level 5 lies between the cards: trophy 3 is in reach and trophy 4 is not.
  SetLevel(5);
  OpenCollection();
  EXPECT_EQ(LabelText(CardPath(6) + "/LevelPlate/Level"), "12");
  EXPECT_EQ(LabelText(CardPath(6) + "/Title"), "Trophy 6");
  EXPECT_EQ(Object(CardPath(6) + "/Picture").GetComponent<Image>()->sprite.path, "Sprites/Trophies/lc6");
  EXPECT_FALSE(LockMarksShow(1));
  EXPECT_FALSE(LockMarksShow(3));
  EXPECT_TRUE(LockMarksShow(4));
  EXPECT_TRUE(LockMarksShow(6));
  // Trophy 6 unlocks at 12, so reaching exactly its level is enough; trophy 7 stays locked.
  SetLevel(12);
  OpenCollection();
  EXPECT_FALSE(LockMarksShow(6));
  EXPECT_TRUE(LockMarksShow(7));
  // A lower level (a reset) does not bring the marks back while the app runs.
  SetLevel(1);
  OpenCollection();
  EXPECT_FALSE(LockMarksShow(6));
}

TEST_F(TrophiesTest, AWonTrophyShowsAtFullOpacityFromTheNextOpening) {
  SetLevel(2);
  OpenCollection();
  EXPECT_FLOAT_EQ(PictureAlpha(1), TrophyCardItem::kAlphaNotWon);
  ASSERT_EQ(TrophiesWrapper::GenerateTrophyReward(), 1);
  // The win is stored by now, but the card keeps its old picture because nothing has opened the
  // collection since.
  EXPECT_FLOAT_EQ(PictureAlpha(1), TrophyCardItem::kAlphaNotWon);
  OpenCollection();
  EXPECT_FLOAT_EQ(PictureAlpha(1), 1.0f);
  EXPECT_FLOAT_EQ(PictureAlpha(2), TrophyCardItem::kAlphaNotWon);
}

// The collection was seen before the level-up, so its cards are redrawn only by its own opening.
TEST_F(TrophiesTest, TheLevelUpTrophyLeadsToTheCollectionRedrawnForTheNewLevel) {
  const LevelUpWrapper::UnlockTable table = LevelUpWrapper::BuildUnlockTable();
  // Level 1 is passed over because the test needs a level below the unlocking one, where the
  // trophy is still locked.
  const auto entry = std::find_if(table.begin(), table.end(), [](const auto& levelItem) {
    return levelItem.first > 1 && levelItem.second.itemType == LevelUpWrapper::ItemType::Collectable;
  });
  ASSERT_NE(entry, table.end()) << "some level unlocks a trophy";
  const int level = entry->first;
  const int trophy = entry->second.itemId;
  // Opening one level too early draws the card with its lock marks. Without this step the last
  // check could pass on a card that had never been drawn as locked.
  SetLevel(level - 1);
  OpenCollection();
  ASSERT_TRUE(LockMarksShow(trophy));
  TrophiesWrapper::ClosePopup();

  SetLevel(level);
  LevelUpWrapper::ShowPopup();
  LevelUpWrapper::UpdateUserLevel(0);
  Advance(kFrame * 2);
  // Tapping the item has to close the level-up popup, open the collection and redraw it, all
  // without a call to OpenCollection.
  Tap("CanvasPopups/LevelUp/Panel/Item");

  EXPECT_FALSE(Showing("CanvasPopups/LevelUp"));
  EXPECT_TRUE(Showing("CanvasPopups/Trophies"));
  EXPECT_FALSE(LockMarksShow(trophy));
}

TEST_F(TrophiesTest, TappingACardOutOfReachTellsItsLevelAndACardInReachDoesNothing) {
  SetLevel(5);
  OpenCollection();
  Tap(CardPath(1));
  EXPECT_FALSE(Showing("CanvasPopups/QuickInfo"));
  Tap(CardPath(6));
  EXPECT_TRUE(Showing("CanvasPopups/QuickInfo/Panel/Trophies"));
  EXPECT_EQ(LabelText("CanvasPopups/QuickInfo/Panel/Trophies/Level"), "12");
}

TEST_F(TrophiesTest, TheNoticeOfALockedCardShowsOverTheCollectionAndATouchClosesIt) {
  Tap("CanvasPopups/GTC/Panel/Accept");  // unanswered terms would stay over every popup
  OpenCollection();
  Tap(CardPath(7));
  Advance(kFrame);
  // The touch goes to a point on the screen and not to a named object, so the path in the answer
  // tells which object lies on top there.
  const Json touched = Request({{"cmd", "touch"}, {"at", {540, 960}}});
  EXPECT_EQ(touched["path"], "CanvasPopups/QuickInfo") << touched;
  EXPECT_FALSE(Showing("CanvasPopups/QuickInfo"));
  EXPECT_TRUE(Showing("CanvasPopups/Trophies"));
}

// At level 2 only the starter trophy is in reach, and it is won.
TEST_F(TrophiesTest, NoTrophyLeftInReachGivesMinusOneAndStoresNothing) {
  SetLevel(2);
  Prefs::SetInt(StorageKeys::TrophyUnlocked(1), 1);
  const std::string before = StoreText();
  EXPECT_EQ(TrophiesWrapper::GenerateTrophyReward(), -1);
  EXPECT_EQ(StoreText(), before);
}

TEST_F(TrophiesTest, TheOnlyTrophyInReachIsAlwaysChosenAndThenThereIsNone) {
  SetLevel(2);
  // With one trophy left even a high draw stays on it: 0.99 * 1 cut to a whole number is position
  // 0, which is trophy 1.
  Random::Queue({0.99});
  EXPECT_EQ(TrophiesWrapper::GenerateTrophyReward(), 1);
  EXPECT_EQ(WonTrophies(), std::vector<int>{1});
  EXPECT_EQ(TrophiesWrapper::GenerateTrophyReward(), -1);
  EXPECT_EQ(WonTrophies(), std::vector<int>{1});
}

// One draw and its result. The position is the draw times the number of trophies left, cut to a
// whole number and held at the last one; expected is the trophy id at that position.
struct PickCase {
  const char* name;
  std::vector<int> alreadyWon;
  double draw;
  int expected;
};
// Lets the test framework print a failing case by its name instead of its raw bytes.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class TrophyPickTest : public TrophiesTest, public ::testing::WithParamInterface<PickCase> {};

// At level 7 the trophies 1 to 4 are in reach.
TEST_P(TrophyPickTest, TheDrawTimesTheCountPicksAPositionAmongTheTrophiesLeft) {
  SetLevel(7);
  // The wins must be stored before the draw, since they decide how many trophies the draw is
  // multiplied by.
  for (int id : GetParam().alreadyWon) Prefs::SetInt(StorageKeys::TrophyUnlocked(id), 1);
  Random::Queue({GetParam().draw});
  EXPECT_EQ(TrophiesWrapper::GenerateTrophyReward(), GetParam().expected);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::TrophyUnlocked(GetParam().expected)), 1);
}

// Without wins the list is 1, 2, 3, 4: 0.74 * 4 = 2.96 gives position 2, trophy 3, where rounding
// would give trophy 4. With 2 won the list is 1, 3, 4, and 0.5 * 3 = 1.5 gives position 1, trophy
// 3. A draw of 1.0 would land one past the end and is held at the last position.
INSTANTIATE_TEST_SUITE_P(Draws, TrophyPickTest,
                         ::testing::Values(PickCase{"ZeroTakesTheFirst", {}, 0.0, 1},
                                           PickCase{"AQuarterTakesTheSecond", {}, 0.25, 2},
                                           PickCase{"JustBelowThreeQuartersTakesTheThird", {}, 0.74, 3},
                                           PickCase{"OneTakesTheLast", {}, 1.0, 4},
                                           PickCase{"WonTrophiesAreLeftOut", {2}, 0.5, 3},
                                           PickCase{"OneAmongTheRestTakesTheLast", {1, 4}, 1.0, 3}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(TrophiesTest, TheFirstRunResetLocksEveryCardBeforeThePopupWasEverShown) {
  for (int id = 1; id <= kTrophyCount; ++id) Prefs::SetInt(StorageKeys::TrophyUnlocked(id), 1);
  // The popup has not been opened in this test, so the reset must reach all twelve flags without
  // relying on an earlier opening.
  TrophiesWrapper::SetInitialState();
  EXPECT_TRUE(WonTrophies().empty());
  // The reset writes a value for each trophy; deleting the keys would not be enough.
  for (int id = 1; id <= kTrophyCount; ++id) EXPECT_TRUE(Prefs::HasKey(StorageKeys::TrophyUnlocked(id))) << id;
}

TEST_F(TrophiesTest, AStrayObjectOrARepeatedIdIsLeftOutWithALogLine) {
  GameObject& content = Object("CanvasPopups/Trophies/ScrollPanel/ContentTrophies");
  // The stray has no card component, while the copy below is a real card that claims an id already
  // in use.
  Engine::Get().CreateObject("Stray", &content);
  GameObject* copy = Engine::Get().Instantiate("TrophyCard", &content);
  ASSERT_NE(copy, nullptr);
  copy->name = "Copy";
  copy->GetComponent<TrophyCardItem>()->trophyId = 1;
  // Drops the lines logged so far, so that the search at the end sees only what follows.
  AllLogLines();

  SetLevel(2);
  OpenCollection();
  // The original card keeps the id; the copy must not take its place.
  EXPECT_EQ(TrophiesWrapper::statics.TrophyStateDictionary.at(1)->gameObject().name, "Trophy1");
  EXPECT_EQ(TrophiesWrapper::Cards().size(), static_cast<size_t>(kTrophyCount));
  EXPECT_EQ(TrophiesWrapper::GenerateTrophyReward(), 1);
  // Only trophy 1 is in reach at level 2, so a second reward here would mean that the copy had
  // been counted as another trophy.
  EXPECT_EQ(TrophiesWrapper::GenerateTrophyReward(), -1);
  const std::string log = AllLogLines();
  EXPECT_NE(log.find("Stray is not a trophy card"), std::string::npos) << log;
  EXPECT_NE(log.find("Copy repeats the id 1"), std::string::npos) << log;
}

}  // namespace
}  // namespace pelloran::testing
