/*
 * Plays boxes of the game board through their life: a tap with a chosen random draw, the
 * explosion, then a prize, coins, a bomb or nothing, and the closing. The tests build a board and
 * tap a box with its draw, then check the state reached at once or move the clock to points just
 * before and after an expected change. Balance, player level and sound settings live in shared
 * static or stored values, so a test sets them before the tap that depends on them.
 */
#include <gtest/gtest.h>

#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "platform/core/Engine.h"
#include "platform/random/Random.h"
#include "platform/store/PrefsStore.h"
#include "settings/VolumeButton.h"
#include "unit/board/BoardFixture.h"

namespace pelloran::testing {
namespace {

using State = GameBoxBase::State;

// One draw and the result it must give. A prizeLevel of 0 stands for no prize and for a bomb, and
// a special item has level 5.
struct DrawCase {
  const char* what;
  int playerLevel;
  double v;
  State state;
  int prizeLevel;
};

// Points usually come in pairs around an expected change: 0.68 and 0.73 pin a change near 0.7 s
// without depending on the exact frame in which it happens.
struct TimelinePoint {
  double secondsAfterTap;
  State state;
};

class BoxStateTest : public BoardFixture {
 protected:
  // Each case opens the next box with its draw at its player level.
  void ExpectDraws(std::initializer_list<DrawCase> cases) {
    // Ids climb so that each case meets a closed box, which limits a list to the board's 15 boxes.
    // Earlier prizes may still be open, so a list must not build up a winning set: a level 3 and a
    // level 4 prize together would send both boxes on to their coins.
    int id = 0;
    for (const DrawCase& c : cases) {
      SCOPED_TRACE(c.what);
      // The level has to be in place before the tap, because it decides how wide the special range
      // is for this draw.
      StatusGold::statics.playerLevel = c.playerLevel;
      TapBox(id, c.v);
      EXPECT_EQ(Box(id).state, c.state);
      EXPECT_EQ(Box(id).prizeLevel, c.prizeLevel);
      ++id;
    }
  }
  // Advances from the tap to each point in turn and checks the state of the box.
  void ExpectTimeline(int id, std::initializer_list<TimelinePoint> points) {
    // Every call measures from its own start, so it belongs right after a tap. Its points must
    // rise: 0.68 and then 0.73 advance the clock by 0.68 s and then by 0.05 s.
    double at = 0;
    for (const TimelinePoint& p : points) {
      Advance(p.secondsAfterTap - at);
      at = p.secondsAfterTap;
      EXPECT_EQ(Box(id).state, p.state) << "at " << p.secondsAfterTap << " s";
    }
  }
};

// A range holds its start but not its end, so 0.0 gives level 1 while 0.1 already gives level 2.
// With bombs off, a draw in the bomb range gives nothing and does not fall through to the special
// item.
TEST_F(BoxStateTest, TheDrawTestsTheRangesInOrderAndWidensTheSpecialItemBelowLevelEight) {
  BuildBoard();
  ExpectDraws({
      {"0 is prize level 1", 1, 0.0, State::OpenedPrize, 1},
      {"a range's upper end belongs to the next", 1, 0.1, State::OpenedPrize, 2},
      {"level 4", 1, DrawOf::kLevel4, State::OpenedPrize, 4},
      {"bomb range with bombs off is empty", 1, DrawOf::kBomb, State::OpenedNoPrize, 0},
      // A special item is counted at once and goes into its delayed closing.
      {"special item", 1, DrawOf::kSpecial, State::ResetWithDelay, 5},
      {"level 7: four times the special range", 7, 0.64, State::ResetWithDelay, 5},
      {"level 7: beyond the widened range", 7, 0.66, State::OpenedNoPrize, 0},
      {"level 8: the configured range", 8, DrawOf::kSpecial, State::ResetWithDelay, 5},
      {"level 8: no widening", 8, 0.55, State::OpenedNoPrize, 0},
      {"exactly 1 is outside every range", 1, 1.0, State::OpenedNoPrize, 0},
  });
}

TEST_F(BoxStateTest, WithBombsOnTheBombRangeGivesABomb) {
  BoardConfig config;
  config.enableBomb = true;
  BuildBoard(config);
  ExpectDraws({{"bomb", 1, DrawOf::kBomb, State::OpenedBomb, 0}});
  EXPECT_EQ(Box(0).image->sprite.path, "Sprites/Board/bomb");
}

TEST_F(BoxStateTest, AWidenedSpecialRangeCanReachBeyondOne) {
  BoardConfig config;
  // The four items fill 0 to 0.8 and the bomb range has no width. Below level 8 the special range
  // is 4 * 0.1 wide and reaches 1.2, so a draw of 1.0 hits it. From level 8 it ends at 0.9 and the
  // same draw gives nothing.
  config.itemProbability = {0.2f, 0.2f, 0.2f, 0.2f};
  config.bombProbability = 0;
  config.specialProbability = 0.1f;
  BuildBoard(config);
  ExpectDraws({{"below level 8", 1, 1.0, State::ResetWithDelay, 5}, {"from level 8", 8, 1.0, State::OpenedNoPrize, 0}});
}

TEST_F(BoxStateTest, ABoardWithoutProbabilitiesHoldsNothing) {
  BoardConfig config;
  config.itemProbability = {0, 0, 0, 0};
  config.bombProbability = config.specialProbability = 0;
  BuildBoard(config);
  // A range without width cannot hold even a draw of 0, because its end is excluded.
  ExpectDraws({{"0", 1, 0.0, State::OpenedNoPrize, 0}, {"0.5", 1, 0.5, State::OpenedNoPrize, 0}});
}

TEST_F(BoxStateTest, APaidOpeningChargesCountsShowsTheExplosionAndTheFace) {
  BuildBoard();
  TapBox(4, DrawOf::kLevel2);
  GameBoxBase& box = Box(4);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 29900);
  // Spending lowers the target and the shown count together, whereas a win reaches the shown count
  // later.
  EXPECT_EQ(StatusGold::statics.coinCount, 29900);
  EXPECT_EQ(StatusGold::GetSpinCount(), 1);
  EXPECT_EQ(box.image->sprite.path, "Sprites/Games/Game1/item2");
  // The prize face is already set but fully transparent, so that the explosion alone is seen until
  // it ends.
  EXPECT_EQ(box.image->color.a, 0);
  EXPECT_TRUE(box.animationSpriteRenderer->enabled());
  EXPECT_EQ(box.animator->triggersFired(), std::vector<std::string>{"goExplosion"});
  EXPECT_EQ(StatusGold::GetPlayerXpCount(), 0);
}

using BoxTimelineTest = BoxStateTest;

TEST_F(BoxTimelineTest, AnEmptyBoxClosesAfterItsExplosion) {
  BuildBoard();
  TapBox(0, DrawOf::kNothing);
  ExpectTimeline(0, {{0.68, State::OpenedNoPrize}, {0.73, State::Unopened}});
  EXPECT_EQ(Box(0).image->sprite.path, "Sprites/Board/box_closed");
  // The face was made transparent for the explosion, so it has to become opaque again or the
  // closed box would be invisible.
  EXPECT_EQ(Box(0).image->color.a, 1);
  EXPECT_FALSE(Box(0).animationSpriteRenderer->enabled());
}

TEST_F(BoxTimelineTest, AWinningPairShowsItsFacesThenTheCoinsThenCloses) {
  BuildBoard();
  TapBox(0, DrawOf::kLevel3);
  // Two seconds carry box 0 past its own explosion, so it waits as an open prize when box 9
  // completes the pair. Box 9 then passes its coin phases at about 0.7 and 1.7 s and closes at
  // about 3.7 s.
  Advance(2.0);
  TapBox(9, DrawOf::kLevel3);
  ExpectTimeline(9, {{0.68, State::CoinAnimationPhase0},
                     {0.73, State::CoinAnimationPhase1},
                     {1.68, State::CoinAnimationPhase1},
                     {1.76, State::ResetState},
                     {3.68, State::ResetState},
                     {3.77, State::Unopened}});
  for (int id : {0, 9}) EXPECT_EQ(Box(id).animator->triggersFired().back(), "goGoldCoin");
  EXPECT_EQ(Box(0).state, State::Unopened);
}

TEST_F(BoxTimelineTest, TheCoinAnimationMatchesThePrizeLevel) {
  BuildBoard();
  for (int id : {0, 1, 2}) ShowPrize(id, 1);
  for (int id : {3, 4, 5}) ShowPrize(id, 2);
  GameWrapper::CheckForPrizes();
  // At 1.8 s the second coin phase has ended, but the closing at about 3.7 s is still ahead, so
  // the coins still cover the hidden face.
  Advance(1.8);
  EXPECT_EQ(Box(0).animator->triggersFired().back(), "goCopperCoin");
  EXPECT_EQ(Box(3).animator->triggersFired().back(), "goSilverCoin");
  EXPECT_EQ(Box(0).image->color.a, 0);
  EXPECT_TRUE(Box(0).animationSpriteRenderer->enabled());
}

TEST_F(BoxTimelineTest, APrizeWithoutAWinStaysOpenWithItsFaceShown) {
  BuildBoard();
  TapBox(2, DrawOf::kLevel1);
  // No timer closes a prize that waits for its match, hence the long second point.
  ExpectTimeline(2, {{0.73, State::OpenedPrize}, {30.0, State::OpenedPrize}});
  EXPECT_EQ(Box(2).image->color.a, 1);
  EXPECT_FALSE(Box(2).animationSpriteRenderer->enabled());
}

TEST_F(BoxTimelineTest, ASpecialItemStaysVisibleUntilFivePointSevenSeconds) {
  BuildBoard();
  TapBox(6, DrawOf::kSpecial);
  ExpectTimeline(
      6,
      {{0.68, State::ResetWithDelay}, {0.73, State::ResetState}, {5.68, State::ResetState}, {5.76, State::Unopened}});
}

TEST_F(BoxTimelineTest, ABombWaitsForATapThenExplodesAndClosesEvenWithoutCoins) {
  BoardConfig config;
  config.enableBomb = true;
  BuildBoard(config);
  TapBox(7, DrawOf::kBomb);
  ExpectTimeline(7, {{0.68, State::OpenedBomb}, {0.73, State::OpenedBombWaiting}});
  EXPECT_EQ(Box(7).image->color.a, 1);

  // With an empty balance a new opening would be refused, so this shows that setting off a waiting
  // bomb costs nothing.
  StatusGold::SetCoinCount(0);
  Engine::Get().Tap(Box(7).gameObject());
  EXPECT_EQ(Box(7).state, State::ResetState);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 0);
  EXPECT_EQ(Box(7).animator->triggersFired().back(), "goExplosion");
  // These times count from the second tap, which starts a new explosion, and not from the opening.
  ExpectTimeline(7, {{0.68, State::ResetState}, {0.73, State::Unopened}});
}

TEST_F(BoxTimelineTest, AWaitingBombRocksInTheFirstMomentsOfEveryFifthSecond) {
  BoardConfig config;
  config.enableBomb = true;
  BuildBoard(config);
  // The board starts at 09:30:00.6; the bomb waits from 09:30:01.4.
  TapBox(7, DrawOf::kBomb);
  // 0.8 s takes the bomb past its opening explosion and into waiting. The clock is then in second
  // 1, which is not a fifth second, so the bomb rests.
  Advance(0.8);
  GameObject& bomb = Box(7).gameObject();
  EXPECT_EQ(bomb.rect.localEulerAngles.z, 0);
  Advance(3.65);  // 09:30:05.05: rocking one way
  EXPECT_LT(bomb.rect.localEulerAngles.z, 0);
  EXPECT_EQ(bomb.rect.localEulerAngles, Box(7).bombRotationEuler);
  Advance(0.2);  // 09:30:05.25: and back
  EXPECT_GT(bomb.rect.localEulerAngles.z, 0);
  Advance(0.3);  // 09:30:05.55: at rest
  EXPECT_EQ(bomb.rect.localEulerAngles.z, 0);
}

TEST_F(BoxStateTest, ABalanceEqualToTheCostCanStillSpinAndOneCoinLessCannot) {
  BuildBoard();
  // A spin costs 100 and needs a balance of at least that much, so the last coins may be spent
  // down to 0.
  StatusGold::SetCoinCount(100);
  TapBox(0, DrawOf::kNothing);
  EXPECT_EQ(Box(0).state, State::OpenedNoPrize);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 0);

  StatusGold::SetCoinCount(99);
  TapBox(1, DrawOf::kNothing);
  EXPECT_EQ(Box(1).state, State::Unopened);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 99);
  EXPECT_EQ(StatusGold::GetSpinCount(), 1);
  EXPECT_EQ(Random::QueuedCount(), 1u) << "a refused spin draws nothing";
}

TEST_F(BoxStateTest, FreeOpeningsAlsoNeedABalanceThatCouldPayASpin) {
  BuildBoard();
  StatusGold::SetCoinCount(50);
  // One set of three draws serves both calls. The refused call must take none of them, or the
  // second call would run short.
  Random::Queue({DrawOf::kNothing, DrawOf::kNothing, DrawOf::kNothing});
  GameWrapper::ActivateRow(1);
  for (int id : {1, 6, 11}) EXPECT_EQ(Box(id).state, State::Unopened);

  StatusGold::SetCoinCount(500);
  GameWrapper::ActivateRow(1);
  for (int id : {1, 6, 11}) EXPECT_EQ(Box(id).state, State::OpenedNoPrize);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 500);
  EXPECT_EQ(StatusGold::GetSpinCount(), 0);
}

TEST_F(BoxStateTest, TappingABoxTwiceQuicklyOpensItOnceAndChargesOnce) {
  BuildBoard();
  // The second draw would give a prize if a repeated tap opened the box again, so it has to stay
  // in the queue. The taps cover both the same frame and the next one.
  Random::Queue({DrawOf::kNothing, DrawOf::kLevel1});
  Engine::Get().Tap(Box(3).gameObject());
  Engine::Get().Tap(Box(3).gameObject());
  Advance(kFrame);
  Engine::Get().Tap(Box(3).gameObject());
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 29900);
  EXPECT_EQ(StatusGold::GetSpinCount(), 1);
  EXPECT_EQ(Random::QueuedCount(), 1u);
}

TEST_F(BoxStateTest, ABoxStillInInitIgnoresTaps) {
  // The board is created and activated step by step here, to stop after 0.3 s while its boxes are
  // still in Init.
  GameObject& root = CreateBoard({});
  root.SetActive(true);
  Advance(0.3);
  GameObject* box = root.FindChild("Box3");
  ASSERT_EQ(box->GetComponent<GameBoxBase>()->state, State::Init);
  Random::Queue({DrawOf::kLevel1});
  Engine::Get().Tap(*box);
  EXPECT_EQ(box->GetComponent<GameBoxBase>()->state, State::Init);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 30000);
  // A box in Init is not yet registered under its id, which is why the test finds it by name.
  EXPECT_EQ(GameWrapper::Box(3), nullptr);
}

TEST_F(BoxStateTest, TheOpeningSoundPlaysAtTheEffectsVolumeWhenSoundIsOn) {
  BuildBoard();
  // The volume is stored after the board was built, so the box has to use the value current at its
  // opening.
  Prefs::SetFloat(StorageKeys::kSettingsVolumeEffects, 0.3f);
  TapBox(0, DrawOf::kNothing);
  const AudioSource* sound = Box(0).gameObject().GetComponent<AudioSource>();
  EXPECT_EQ(sound->playCount(), 1);
  EXPECT_FLOAT_EQ(sound->volume(), 0.3f);
  EXPECT_EQ(Box(0).audioData.get(), sound);

  Prefs::SetInt(StorageKeys::kVolumeOnOff, 0);
  VolumeButton::statics.musicIsOn.reset();  // as the sound switch refreshes it
  // Box 0 already has a play count of 1, so silence is checked on a fresh box.
  TapBox(1, DrawOf::kNothing);
  EXPECT_EQ(Box(1).gameObject().GetComponent<AudioSource>()->playCount(), 0);
}

TEST_F(BoxStateTest, ABoxWithoutASoundOpensSilently) {
  BoardConfig config;
  config.silentBox = 5;
  BuildBoard(config);
  TapBox(5, DrawOf::kLevel2);
  EXPECT_EQ(Box(5).state, State::OpenedPrize);
  EXPECT_FALSE(Box(5).audioData);
}

TEST_F(BoxStateTest, ANegativeBalanceRefusesEverySpin) {
  // The balance is set before the board is built, so building must leave it unchanged.
  StatusGold::SetCoinCount(-500);
  BuildBoard();
  TapBox(0, DrawOf::kLevel1);
  EXPECT_EQ(Box(0).state, State::Unopened);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), -500);
}

}  // namespace
}  // namespace pelloran::testing
