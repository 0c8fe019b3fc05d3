/*
 * Checks how win labels appear and fade, which box a random spin opens, and what the home button
 * leaves behind. The label tests call the controller's FixedUpdate by hand and count steps, so a
 * changed delay or fade rate shows up as a different count. The spin tests queue random values
 * first: one sets where the search for a closed box starts, the next is the draw of the box it
 * opens. Label timers, flags and the box registry sit in GameWrapper's class-wide state, so they
 * can outlive a board, which the home button tests rely on.
 */
#include <gtest/gtest.h>

#include "account/StatusGold.h"
#include "board/ButtonPlay.h"
#include "board/HomeButton.h"
#include "platform/core/Engine.h"
#include "platform/random/Random.h"
#include "unit/board/BoardFixture.h"

namespace pelloran::testing {
namespace {

using State = GameBoxBase::State;

class BoardLoopTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    BuildBoard();
  }
  // One fixed step of the board controller alone, with the clock moved on by its length.
  void FixedStep() {
    // The clock moves first, so FixedUpdate compares its deadlines with the time at the end of the
    // step. Swapping the two lines would shift the step counts below by one.
    clock_->Advance(Engine::kFixedStepTicks);
    board_->GetComponent<GameWrapper>()->FixedUpdate(Engine::kFixedStepSeconds);
  }
  // Steps until the label is on screen; returns how many it took.
  int StepsUntilShown(GameObject& label) {
    int steps = 0;
    // The cap of 1000 steps lets a label that never shows fail the count instead of hanging the
    // test.
    while (!label.activeSelf() && steps < 1000) {
      FixedStep();
      ++steps;
    }
    return steps;
  }
  static float Alpha(GameObject& label) { return label.GetComponent<Image>()->color.a; }
  static void OpenAllBut(std::initializer_list<int> closed) {
    for (int id = 0; id < GameWrapper::kBoxCount; ++id)
      if (std::find(closed.begin(), closed.end(), id) == closed.end()) ShowPrize(id, 0);
  }
};

TEST_F(BoardLoopTest, TheNiceLabelComesUpAfterTheDelayAndFadesInSixtySevenSteps) {
  GameObject& nice = Label("NiceLabel");
  GameWrapper::ActivateWinLabel(0);
  // 1.7 s is 85 steps; the label shows at the first step after it.
  EXPECT_EQ(StepsUntilShown(nice), 86);
  // The step that shows the label already takes the first 0.015 off its alpha, so the fade count
  // starts at 1. At 0.015 a step, 1 / 0.015 = 66.7, which makes 67 steps.
  EXPECT_FLOAT_EQ(Alpha(nice), 0.985f);
  int fadeSteps = 1;
  while (GameWrapper::statics.fadeOutWinLabel && fadeSteps < 1000) {
    FixedStep();
    ++fadeSteps;
  }
  EXPECT_EQ(fadeSteps, 67);
  for (const char* name : {"NiceLabel", "GreatLabel", "WinLabel"}) EXPECT_FALSE(Label(name).activeSelf()) << name;
}

TEST_F(BoardLoopTest, TheBigWinLabelGrowsInTwentyTwoStepsHoldsOneAndAHalfSecondsThenFades) {
  GameObject& win = Label("WinLabel");
  GameWrapper::ActivateWinLabel(2);
  ASSERT_EQ(StepsUntilShown(win), 86);
  // The first growth of 3% falls in the step that shows the label. From 0.01370325, 21 factors of
  // 1.03 stay below 0.026 and the 22nd passes it, hence the 22 steps counted from 1.
  EXPECT_FLOAT_EQ(win.rect.localScale.x, 0.01370325f * 1.03f);
  EXPECT_EQ(win.rect.localScale.z, 0);
  int growSteps = 1;
  while (win.rect.localScale.x < 0.026f) {
    FixedStep();
    ++growSteps;
  }
  EXPECT_EQ(growSteps, 22);
  // The hold is timed from the step that ends the growth, not from the moment the label appeared.
  EXPECT_EQ(GameWrapper::statics.delayForAnimation, Now().AddSeconds(1.5));
  int holdSteps = 0;
  while (Alpha(win) == 1.0f && holdSteps < 1000) {
    FixedStep();
    ++holdSteps;
  }
  // 1.5 s are 75 steps; the fade starts at the step after them.
  EXPECT_EQ(holdSteps, 76);
  // The last hold step was the one that first lowered alpha, so it counts as fade step 1.
  int fadeSteps = 1;
  while (GameWrapper::statics.fadeOutWinLabel && fadeSteps < 1000) {
    FixedStep();
    ++fadeSteps;
  }
  EXPECT_EQ(fadeSteps, 67);
  EXPECT_FALSE(win.activeSelf());
}

// The second round fails if the label keeps the size it had grown to in the first, since the
// expected scale is the start scale after one growth step.
TEST_F(BoardLoopTest, TheBigWinLabelShownAgainStartsSmallAgain) {
  GameObject& win = Label("WinLabel");
  for (int round = 0; round < 2; ++round) {
    GameWrapper::ActivateWinLabel(2);
    ASSERT_EQ(StepsUntilShown(win), 86) << "round " << round;
    EXPECT_FLOAT_EQ(win.rect.localScale.x, 0.01370325f * 1.03f) << "round " << round;
    while (GameWrapper::statics.fadeOutWinLabel) FixedStep();
  }
}

// The second call comes in the middle of a fade. Index 1 must stay, and alpha must drop by one
// ordinary step of 0.015 rather than jump back to 1.
TEST_F(BoardLoopTest, AWinWhileALabelShowsNeitherChangesNorRestartsIt) {
  GameObject& great = Label("GreatLabel");
  GameWrapper::ActivateWinLabel(1);
  StepsUntilShown(great);
  for (int i = 0; i < 10; ++i) FixedStep();
  const float alpha = Alpha(great);
  GameWrapper::ActivateWinLabel(2);
  FixedStep();
  EXPECT_EQ(GameWrapper::statics.labelIndex, 1);
  EXPECT_FLOAT_EQ(Alpha(great), alpha - 0.015f);
  EXPECT_FALSE(Label("WinLabel").activeSelf());
}

// With steps of 0.02 s the clock stands at 0.02 and 0.04 after two steps, short of 0.05, and at
// 0.06 after the third, which clears the flag.
TEST_F(BoardLoopTest, TheSpecialItemStepWaitsForItsMoment) {
  GameWrapper::statics.resetSpecialItem = true;
  GameWrapper::statics.delaySpecial = Now().AddSeconds(0.05);
  FixedStep();
  FixedStep();
  EXPECT_TRUE(GameWrapper::statics.resetSpecialItem);
  FixedStep();
  EXPECT_FALSE(GameWrapper::statics.resetSpecialItem);
}

struct SpinCase {
  double v;
  int opened;
};

TEST_F(BoardLoopTest, TheRandomSpinRoundsItsStartHalvesToEvenAndOpensTheFirstClosedBoxFromThere) {
  // 15 boxes: 0.5 gives 7.5, rounded to 8; 1 gives 15, which searches from id 0.
  const SpinCase cases[] = {{0.0, 0}, {0.5, 8}, {0.8, 12}, {1.0, 0}};
  for (const SpinCase& c : cases) {
    SCOPED_TRACE("v = " + std::to_string(c.v));
    for (int id = 0; id < GameWrapper::kBoxCount; ++id) Box(id).ResetState();
    // The spin uses up both values, which the empty queue confirms below. A further draw anywhere
    // in the spin would need another queued value here.
    Random::Queue({c.v, DrawOf::kNothing});
    GameWrapper::TriggerRandomBox(true);
    EXPECT_EQ(Box(c.opened).state, State::OpenedNoPrize);
    EXPECT_EQ(Random::QueuedCount(), 0u);
  }
  EXPECT_EQ(StatusGold::GetSpinCount(), 4);
}

TEST_F(BoardLoopTest, TheRandomStartScalesWithTheRegisteredBoxes) {
  // With 12 boxes, 0.375 gives 4.5, which goes to the even 4, and 0.625 gives 7.5, which goes to 8.
  for (int id : {12, 13, 14}) GameWrapper::statics.boxStateDictionary->erase(id);
  for (const SpinCase& c : {SpinCase{0.375, 4}, SpinCase{0.625, 8}}) {
    Random::Queue({c.v, DrawOf::kNothing});
    GameWrapper::TriggerRandomBox(true);
    EXPECT_EQ(Box(c.opened).state, State::OpenedNoPrize) << "v = " << c.v;
  }
}

// A closed start box is its own answer (13 from 13). From 14, or from 15, which is past the last
// id, the search goes round to 0 and finds 3.
TEST_F(BoardLoopTest, TheSearchGoesOnFromTheStartAndWrapsToIdZero) {
  OpenAllBut({3, 13});
  EXPECT_EQ(GameWrapper::FindRandBoxBox(12), 13);
  EXPECT_EQ(GameWrapper::FindRandBoxBox(13), 13);
  EXPECT_EQ(GameWrapper::FindRandBoxBox(14), 3);
  EXPECT_EQ(GameWrapper::FindRandBoxBox(15), 3);
  EXPECT_EQ(GameWrapper::FindRandBoxBox(0), 3);
}

TEST_F(BoardLoopTest, WithOnlyBoxZeroClosedEveryStartFindsIt) {
  OpenAllBut({0});
  for (int start = 0; start <= GameWrapper::kBoxCount; ++start) EXPECT_EQ(GameWrapper::FindRandBoxBox(start), 0);
}

TEST_F(BoardLoopTest, ASpinOnABoardWithOneClosedBoxAlwaysOpensIt) {
  for (double v : {0.0, 0.5, 1.0}) {
    OpenAllBut({11});
    // OpenAllBut leaves the listed boxes as they are, so box 11, opened by the previous round, has
    // to be closed again here.
    Box(11).ResetState();
    Random::Queue({v, DrawOf::kNothing});
    GameWrapper::TriggerRandomBox(false);
    EXPECT_EQ(Box(11).state, State::OpenedNoPrize) << "v = " << v;
  }
}

// A full board is noticed before anything is drawn or paid: the queued value is still there, and
// neither the coins nor the spin count have moved.
TEST_F(BoardLoopTest, ASpinWithEveryBoxOpenDoesNothing) {
  OpenAllBut({});
  EXPECT_EQ(GameWrapper::FindRandBoxBox(7), -1);
  Random::Queue({0.5, DrawOf::kLevel1});
  GameWrapper::TriggerRandomBox(true);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 30000);
  EXPECT_EQ(StatusGold::GetSpinCount(), 0);
  EXPECT_EQ(Random::QueuedCount(), 1u);
}

TEST_F(BoardLoopTest, TheSpinButtonMakesAPaidSpin) {
  GameObject* button = Engine::Get().CreateObject("Spin", board_);
  button->AddComponent<ButtonPlay>();
  // A draw of 0.5 starts at box 8, and its single prize pays nothing yet, so the coin target shows
  // just the price of 100.
  Random::Queue({0.5, DrawOf::kLevel2});
  ASSERT_TRUE(Engine::Get().Tap(*button));
  EXPECT_EQ(Box(8).state, State::OpenedPrize);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 29900);
  EXPECT_EQ(StatusGold::GetSpinCount(), 1);
}

class HomeButtonTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    BuildBoard();
    home_ = Engine::Get().CreateObject("Home", board_);
    home_->AddComponent<HomeButton>();
    home_->tapHandler = "HomeButton.HomeClick";
  }
  GameObject* home_ = nullptr;
};

TEST_F(HomeButtonTest, OnTheGameScreenItDropsThePendingLabelAndLoadsTheMainMenu) {
  // The handler acts only on the game screen, and building a board in a test does not set that, so
  // it is set by hand.
  StatusGold::statics.appScreen = StatusGold::AppScreen::Game;
  StatusGold::statics.sceneLoaded = StatusGold::SceneLoaded::Game4;
  GameWrapper::ActivateWinLabel(2);
  ASSERT_TRUE(Engine::Get().Tap(*home_));
  EXPECT_FALSE(GameWrapper::statics.fadeOutWinLabel);
  EXPECT_EQ(StatusGold::statics.appScreen, StatusGold::AppScreen::Home);
  EXPECT_EQ(StatusGold::statics.sceneLoaded, StatusGold::SceneLoaded::MainScene);
  Advance(kFrame * 2);
  EXPECT_EQ(Engine::Get().CurrentScene(), "MainScene");
}

TEST_F(HomeButtonTest, OffTheGameScreenItIsIgnored) {
  GameWrapper::ActivateWinLabel(0);
  Engine::Get().Tap(*home_);
  EXPECT_TRUE(GameWrapper::statics.fadeOutWinLabel);
  Advance(kFrame * 2);
  EXPECT_NE(Engine::Get().CurrentScene(), "MainScene");
  EXPECT_TRUE(board_->activeSelf());
}

// The label is due 1.7 s after the win and the player leaves after 1.0 s. The new board then runs
// for more than 2 s, long enough for a flag left set to bring the label up there.
TEST_F(HomeButtonTest, AWinLeftWithinItsDelayShowsNoLabelOnTheNextBoard) {
  StatusGold::statics.appScreen = StatusGold::AppScreen::Game;
  ShowPrize(0, 3);
  TapBox(1, DrawOf::kLevel3);
  ASSERT_TRUE(GameWrapper::statics.fadeOutWinLabel);
  Advance(1.0);
  HomeButton::GoHome();
  Advance(kFrame * 2);
  BuildBoard();
  Advance(2.0);
  for (const char* name : {"NiceLabel", "GreatLabel", "WinLabel"}) EXPECT_FALSE(Label(name).activeSelf()) << name;
}

}  // namespace
}  // namespace pelloran::testing
