/*
 * Checks the scale, alpha and offset that an animator derives from its state's tween keys, and the
 * errors given for unusable tween files. The fixture loads a test scene with one animator, and the
 * tests move the game clock with Advance and then read pose or currentState. The file tests load
 * controllers directly and look at the error text.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/AnimationController.h"
#include "platform/ui/Animator.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

class AnimatorTweenTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The test content has to be chosen before the scene is loaded from it.
    UseTestContent();
    LoadScene("RenderClip");
    animator_ = Engine::Get().FindByPath("Stage/Pulse")->GetComponent<Animator>();
  }
  Animator* animator_ = nullptr;
};

struct PoseCase {
  double seconds;
  TweenPose pose;
};
void PrintTo(const PoseCase& c, std::ostream* out) { *out << c.seconds << " s"; }

class PulsePose : public AnimatorTweenTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(PulsePose, FollowsTheKeysOnTheGameClock) {
  Advance(GetParam().seconds);
  const TweenPose pose = animator_->pose();
  const TweenPose& expected = GetParam().pose;
  // Scale and alpha change by 1 per second at most, so 0.02 allows 0.02 seconds of clock error;
  // the offset moves 200 per second, so 2 allows 0.01.
  EXPECT_NEAR(pose.scale.x, expected.scale.x, 0.02);
  EXPECT_NEAR(pose.scale.y, expected.scale.y, 0.02);
  EXPECT_NEAR(pose.alpha, expected.alpha, 0.02);
  EXPECT_NEAR(pose.offset.y, expected.offset.y, 2);
}

// Beat: scale 1 -> 1.5 -> 1, alpha 1 -> 0.5 -> 1, offset 0 -> -100 -> 0 over one looping second.
INSTANTIATE_TEST_SUITE_P(Times, PulsePose,
                         ::testing::Values(PoseCase{0, {{1, 1}, 1, {0, 0}}},
                                           PoseCase{0.25, {{1.25f, 1.25f}, 0.75f, {0, -50}}},
                                           PoseCase{0.5, {{1.5f, 1.5f}, 0.5f, {0, -100}}},
                                           PoseCase{1.25, {{1.25f, 1.25f}, 0.75f, {0, -50}}}));

TEST_F(AnimatorTweenTest, AStateWithTweensOnlyPlaysThemThroughBeforeItsNextState) {
  animator_->SetTrigger("goPop");
  EXPECT_EQ(animator_->currentState(), "Pop");
  // Read without advancing the clock: the first key of the new state applies as soon as the
  // trigger is set.
  EXPECT_NEAR(animator_->pose().scale.x, 0.5f, 1e-5);
  EXPECT_NEAR(animator_->pose().scale.y, 2.0f, 1e-5);  // two values: each axis its own
  // Pop is still playing at 0.3 seconds and over by 0.5, so its tweens alone give the state its
  // length.
  Advance(0.3);
  EXPECT_EQ(animator_->currentState(), "Pop");
  Advance(0.2);
  EXPECT_EQ(animator_->currentState(), "Beat");
}

TEST_F(AnimatorTweenTest, ADisabledAnimatorHoldsNoPose) {
  // Half a second in, the pose is furthest from the default, so the comparison cannot pass by
  // chance.
  Advance(0.5);
  animator_->SetEnabled(false);
  EXPECT_EQ(animator_->pose(), TweenPose{});
}

struct BadTween {
  const char* controller;
  const char* mentions;
};
void PrintTo(const BadTween& c, std::ostream* out) { *out << c.controller; }

class BadTweenFile : public AnimatorTweenTest, public ::testing::WithParamInterface<BadTween> {};

// A refused file gives a null controller and an error that names the state and quotes the problem,
// so its writer can find the place.
TEST_P(BadTweenFile, IsRefusedWithTheStateAndTheTrack) {
  std::string error;
  EXPECT_EQ(AnimationController::Load(GetParam().controller, &error), nullptr);
  EXPECT_NE(error.find("state \"A\""), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Files, BadTweenFile,
                         ::testing::Values(BadTween{"bad_tween_property", "\"spin\": expected scale, alpha or offset"},
                                           BadTween{"bad_tween_order", "must not go backwards"},
                                           BadTween{"bad_tween_key", "[time, value, value]"},
                                           BadTween{"bad_tween_range", "within a float's range"},
                                           BadTween{"bad_fps_range", "\"fps\": expected a positive number"}));

}  // namespace
}  // namespace pelloran::testing
