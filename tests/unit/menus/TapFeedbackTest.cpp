/*
 * Tests the squash and spring a control shows when tapped, first on a live button and then on the
 * animation states themselves. The button tests step time in small amounts and read the scale
 * between steps. The state tests sample the poses directly, without any control, so a bad curve
 * can be told apart from a fault in the component.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "menus/TapFeedback.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/AnimationController.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

constexpr double kFrame = 1.0 / 60;

class TapFeedbackTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    UseGameContent();
    button_ = Engine::Get().CreateObject("Button");
    // The rest scale is 2 and not 1, so a press that wrote its pose straight into the scale,
    // without multiplying by the control's own, would be noticed.
    button_->rect.localScale = {2, 2, 1};
    feedback_ = button_->AddComponent<TapFeedback>();
    Advance(kFrame);
  }
  Vec3 Scale() const { return button_->rect.localScale; }

  GameObject* button_ = nullptr;
  TapFeedback* feedback_ = nullptr;
};

TEST_F(TapFeedbackTest, ATapSquashesTheControlAndItSpringsBackToItsOwnScale) {
  Engine::Get().Tap(*button_);
  Advance(0.05);
  // At least 3 percent below rest: with a rest scale of 2 the width must be under 1.94.
  EXPECT_LT(Scale().x, 2 * 0.97f);
  EXPECT_LT(Scale().y, Scale().x) << "flattened more than narrowed";
  EXPECT_FLOAT_EQ(Scale().z, 1);
  bool sprang = false;
  // Ten steps of 0.02 s bring the time since the tap to 0.25 s. Any sample above 2 proves the
  // overshoot, and by the end the scale must be back at rest.
  for (int step = 0; step < 10; ++step) {
    Advance(0.02);
    sprang |= Scale().y > 2;
  }
  EXPECT_TRUE(sprang) << "the spring back overshoots the rest scale";
  EXPECT_EQ(Scale(), (Vec3{2, 2, 1}));
  EXPECT_FALSE(feedback_->pressing());
}

TEST_F(TapFeedbackTest, ASecondTapDuringThePressStartsAgainFromTheRestScale) {
  Engine::Get().Tap(*button_);
  Advance(0.05);
  // The second tap lands while the button is squashed. If that scale were taken for the rest
  // scale, the button would settle below 2 and the last check would fail.
  Engine::Get().Tap(*button_);
  Advance(0.05);
  EXPECT_LT(Scale().y, 2 * 0.97f);
  Advance(0.4);
  EXPECT_EQ(Scale(), (Vec3{2, 2, 1}));
}

TEST_F(TapFeedbackTest, AControlHiddenDuringThePressComesBackAtRest) {
  Engine::Get().Tap(*button_);
  Advance(0.05);
  // No time passes after hiding, so the scale must be restored by the deactivation itself.
  button_->SetActive(false);
  EXPECT_EQ(Scale(), (Vec3{2, 2, 1}));
  EXPECT_FALSE(feedback_->pressing());
}

TEST_F(TapFeedbackTest, ASceneNamingAStateThePressControllerLacksIsRefused) {
  TapFeedback wrong;
  wrong.state = "Wobble";
  // CheckLoaded returns a description of the problem, or an empty string when the state exists.
  EXPECT_NE(wrong.CheckLoaded({}), "");
  EXPECT_EQ(TapFeedback{}.CheckLoaded({}), "");
}

// Every press the controls may name starts and ends at rest, squashes (flatter
// than narrow) and springs back past rest before it settles.
struct PressCase {
  const char* state;
};
void PrintTo(const PressCase& c, std::ostream* os) { *os << c.state; }

class PressStateTest : public EngineFixture, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressStateTest, SquashesAndSpringsBackToRest) {
  UseGameContent();
  std::string error;
  const auto controller = AnimationController::Load("press", &error);
  ASSERT_TRUE(controller) << error;
  const auto it = controller->states.find(GetParam().state);
  // Must stop here on a missing state, since the next line dereferences the iterator.
  ASSERT_NE(it, controller->states.end());
  const AnimationState& press = it->second;
  EXPECT_FALSE(press.loop);
  EXPECT_EQ(press.PoseAt(0).scale, (Vec2{1, 1}));
  EXPECT_EQ(press.PoseAt(press.Length()).scale, (Vec2{1, 1}));
  EXPECT_LE(press.Length(), 0.3f) << "a press must not hold up the next tap";
  // All three start at the rest value of 1, so a curve that never moves fails the strict
  // comparisons below.
  float deepest = 1, highest = 1, widthAtDeepest = 1;
  for (float t = 0; t <= press.Length(); t += 0.01f) {
    const Vec2 s = press.PoseAt(t).scale;
    // The width is taken at the same moment as the smallest height, because the shape is judged at
    // the deepest point of the squash.
    if (s.y < deepest) deepest = s.y, widthAtDeepest = s.x;
    highest = std::max(highest, s.y);
  }
  EXPECT_LT(deepest, 0.95f);
  EXPECT_GT(widthAtDeepest, deepest);
  EXPECT_GT(highest, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(States, PressStateTest,
                         ::testing::Values(PressCase{"Press"}, PressCase{"Chest"}, PressCase{"Tile"}),
                         [](const auto& c) { return std::string(c.param.state); });

}  // namespace
}  // namespace pelloran::testing
