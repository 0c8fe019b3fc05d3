/*
 * Drives the hero's two power-ups, the walk that opens columns and the leap that opens scattered
 * boxes, along with the cheers and the mapping from board to layout. A power-up is started by a
 * static call and then moves on by fixed steps, which the tests issue one at a time to tie
 * positions and openings to exact step numbers. Random draws are queued beforehand, and an empty
 * queue at the end shows that the expected number was taken.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "board/Pirate.h"
#include "platform/core/Engine.h"
#include "platform/random/Random.h"
#include "unit/board/BoardFixture.h"

namespace pelloran::testing {
namespace {

using State = GameBoxBase::State;

class PirateTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    BoardConfig config;
    config.enableCharacter = true;
    config.enablePowerUpBar = true;
    config.enablePowerUpBar2 = true;
    config.withPirate = true;
    BuildBoard(config);
    pirate_ = Engine::Get().FindByPath("Game/Pirate")->GetComponent<Pirate>();
  }
  // One fixed step of the hero alone, with the clock moved on by its length.
  void Step() {
    // FixedUpdate is called directly, so the boxes get no update of their own. Opened boxes do not
    // close during a long run of steps, which keeps the counts below exact.
    clock_->Advance(Engine::kFixedStepTicks);
    pirate_->FixedUpdate(Engine::kFixedStepSeconds);
  }
  static int OpenedCount() {
    int opened = 0;
    for (int id = 0; id < GameWrapper::kBoxCount; ++id) opened += Box(id).state != State::Unopened;
    return opened;
  }
  static bool ColumnOpened(int column) {
    // A column is every fifth id: column 1 holds boxes 1, 6 and 11. It counts as opened once none
    // of them is closed.
    for (int id = column; id < GameWrapper::kBoxCount; id += GameWrapper::kColumns)
      if (Box(id).state == State::Unopened) return false;
    return true;
  }
  static Animator& HeroAnimator() { return *Pirate::statics.animator; }
  Vec2 Layout() const { return pirate_->gameObject().rect.anchoredPosition; }
  bool Mirrored() const { return pirate_->gameObject().rect.localScale.x < 0; }

  Pirate* pirate_ = nullptr;
};

TEST_F(PirateTest, TheWalkOpensEachColumnOnceInOrderAndEndsBackHomeWithAStrike) {
  // One empty draw for each of the 15 boxes, so no win can interfere and a box opened twice would
  // run out of draws.
  Random::Queue(std::vector<double>(15, DrawOf::kNothing));
  Pirate::AnimatePowerUp();
  EXPECT_TRUE(HeroAnimator().GetBool("boolCrouchWalk"));
  std::vector<int> columnsInOrder;
  int steps = 0;
  // The limit of 100 steps ends the loop if the walk never finishes; the step count below then
  // fails.
  while (Pirate::statics.animationPowerUpStart && steps < 100) {
    Step();
    ++steps;
    for (int c = 0; c < GameWrapper::kColumns; ++c)
      if (ColumnOpened(c) && std::find(columnsInOrder.begin(), columnsInOrder.end(), c) == columnsInOrder.end())
        columnsInOrder.push_back(c);
    EXPECT_EQ(Layout(), Pirate::LayoutOf(pirate_->position)) << steps;
  }
  EXPECT_EQ(columnsInOrder, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(Random::QueuedCount(), 0u);
  // From -3.93 by 0.35 a step, x passes 8 at the 35th step; the 36th ends the walk.
  EXPECT_EQ(steps, 36);
  // The hero is set back to the start exactly, so errors from adding up the steps do not carry
  // into the next walk.
  EXPECT_FLOAT_EQ(pirate_->position.x, -3.93f);
  EXPECT_FLOAT_EQ(pirate_->position.y, -0.07f);
  EXPECT_FALSE(HeroAnimator().GetBool("boolCrouchWalk"));
  EXPECT_EQ(HeroAnimator().triggersFired(), std::vector<std::string>{"goAttack2"});
  EXPECT_EQ(Pirate::statics.countRow, 0);
}

TEST_F(PirateTest, AWalkFromTheFarRightEndsAtOnceWithoutOpening) {
  // An x of 8 already counts as the end of the walk, so the first step brings the hero home before
  // any column is opened.
  pirate_->position.x = 8;
  Pirate::AnimatePowerUp();
  Step();
  EXPECT_FALSE(Pirate::statics.animationPowerUpStart);
  EXPECT_FLOAT_EQ(pirate_->position.x, -3.93f);
  EXPECT_EQ(OpenedCount(), 0);
}

TEST_F(PirateTest, TheLeapOpensSevenBoxesLandsFourTimesAndEndsAtStepSixty) {
  std::vector<double> draws;
  // Each opening takes two draws, fourteen in all. The first is the same 0.0 every time, yet seven
  // different boxes must open, so a box already open cannot be hit again.
  for (int box = 0; box < 7; ++box) draws.insert(draws.end(), {0.0, DrawOf::kNothing});
  Random::Queue(draws);
  Pirate::AnimatePowerUp2();
  // The step at which the hero must stand at a given place, and whether it is mirrored there.
  struct Landing {
    int step;
    Vec3 at;
    bool mirrored;
  };
  const Landing landings[] = {{1, {-1.16f, -2.82f, 0}, false},
                              {20, {7.57f, 0.32f, 0}, true},
                              {40, {1.02f, 2.93f, 0}, false},
                              {60, {-4.41f, -0.07f, 0}, false}};
  // The count runs on from one landing to the next, so the step numbers in the table are measured
  // from the start of the leap.
  int step = 0;
  for (const Landing& landing : landings) {
    while (step < landing.step) {
      Step();
      ++step;
      // A box opens at every eighth step: step 7 gives 7 / 8 = 0, step 8 gives 1, and step 56
      // gives the seventh. At step 60 the division still gives 7.
      EXPECT_EQ(OpenedCount(), step / 8) << step;
    }
    EXPECT_EQ(pirate_->position, landing.at) << step;
    EXPECT_EQ(Layout(), Pirate::LayoutOf(landing.at)) << step;
    EXPECT_EQ(Mirrored(), landing.mirrored) << step;
  }
  EXPECT_FALSE(Pirate::statics.animationPowerUpStart2);
  EXPECT_EQ(Pirate::statics.frameCount, 0);
  EXPECT_EQ(Random::QueuedCount(), 0u);
  EXPECT_EQ(HeroAnimator().triggersFired(), (std::vector<std::string>{"goAttack1", "goAttack1"}));
  // One more step must do nothing, since the leap has ended and its frame count is back at 0.
  Step();
  EXPECT_EQ(OpenedCount(), 7);
}

TEST_F(PirateTest, PowerUpsWaitForTheirBars) {
  // The hero stays enabled, so the bars alone hold the power-ups back.
  GameWrapper::statics.EnablePowerUpBarStatic = false;
  GameWrapper::statics.EnablePowerUpBarStatic2 = false;
  Pirate::AnimatePowerUp();
  Pirate::AnimatePowerUp2();
  EXPECT_FALSE(Pirate::statics.animationPowerUpStart);
  EXPECT_FALSE(Pirate::statics.animationPowerUpStart2);
  EXPECT_FALSE(HeroAnimator().GetBool("boolCrouchWalk"));
}

// A draw for the cheer and the triggers it must fire; an empty list means that the hero does
// nothing.
struct CheerCase {
  double draw;
  std::vector<std::string> triggers;
};
// GoogleTest finds this function by argument lookup and uses it to name the case in its messages,
// where it would otherwise print raw bytes.
void PrintTo(const CheerCase& c, std::ostream* os) { *os << "draw " << c.draw; }

class CheerTest : public PirateTest, public ::testing::WithParamInterface<CheerCase> {};

TEST_P(CheerTest, ACheerIsDrawnAfterEveryWin) {
  Random::Queue({GetParam().draw});
  Pirate::AnimateJump(1);
  EXPECT_EQ(HeroAnimator().triggersFired(), GetParam().triggers);
  // The draw is used up even when it leads to no cheer, so draws queued after it keep their place.
  EXPECT_EQ(Random::QueuedCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Draws, CheerTest,
                         ::testing::Values(CheerCase{0.0, {"goAttack1"}}, CheerCase{0.2499, {"goAttack1"}},
                                           CheerCase{0.25, {"goAttack2"}}, CheerCase{0.4999, {"goAttack2"}},
                                           CheerCase{0.5, {}}, CheerCase{1.0, {}}));

TEST_F(PirateTest, AHeroSwitchedOffNeitherDrawsNorMoves) {
  GameWrapper::statics.EnableCharacterStatic = false;
  // With the hero on, 0.1 would fire a strike, so an untouched queue and an empty trigger list
  // both show that the call stopped early.
  Random::Queue({0.1});
  Pirate::AnimateJump(1);
  Pirate::AnimateWeapon();
  EXPECT_EQ(Random::QueuedCount(), 1u);
  EXPECT_TRUE(HeroAnimator().triggersFired().empty());
  Random::ClearQueue();
}

// Board units map linearly onto the layout: y upwards on the board is up on screen.
TEST_F(PirateTest, TheLayoutFollowsTheBoardPositionWithYFlipped) {
  // The samples are one board unit to the right of home and one unit above it. Comparing
  // differences keeps the test free of the layout's own offset and scale.
  const Vec2 home = Pirate::LayoutOf({-3.93f, -0.07f, 0});
  const Vec2 right = Pirate::LayoutOf({-2.93f, -0.07f, 0});
  const Vec2 up = Pirate::LayoutOf({-3.93f, 0.93f, 0});
  EXPECT_GT(right.x, home.x);
  EXPECT_FLOAT_EQ(right.y, home.y);
  // Layout y grows downwards, so a higher place on the board has a smaller value.
  EXPECT_LT(up.y, home.y);
  EXPECT_FLOAT_EQ(up.x, home.x);
  // Two units along both axes must move the layout exactly twice as far as one unit, which a
  // curved mapping would fail.
  const Vec2 far = Pirate::LayoutOf({-1.93f, 1.93f, 0});
  EXPECT_FLOAT_EQ(far.x - home.x, 2 * (right.x - home.x));
  EXPECT_FLOAT_EQ(far.y - home.y, 2 * (up.y - home.y));
}

}  // namespace
}  // namespace pelloran::testing
