/*
 * Checks MotionClip in two ways: whether it accepts a controller and state by name, and how it
 * plays when the text beside it changes. The playing tests drive time with Advance and read the
 * result from the MotionPose on the same object.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/ui/MotionClip.h"
#include "platform/ui/MotionPose.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

struct ClipCase {
  const char* controller;
  const char* state;
  // Only the start is compared, so the rest of the message may change freely.
  const char* error;  // the start of the refusal; empty: accepted
};
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.controller << "/" << c.state; }

class MotionClipCheck : public EngineFixture, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(MotionClipCheck, AClipNamesAControllerAndOneOfItsStates) {
  MotionClip clip;
  clip.controller = GetParam().controller;
  clip.state = GetParam().state;
  const std::string error = clip.CheckLoaded({});
  if (*GetParam().error == '\0') {
    EXPECT_EQ(error, "");
  } else {
    EXPECT_TRUE(error.starts_with(GetParam().error)) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(Clips, MotionClipCheck,
                         ::testing::Values(ClipCase{"popup", "Open", ""}, ClipCase{"counter", "Pulse", ""},
                                           ClipCase{"popup", "Pulse", "field \"state\""},
                                           ClipCase{"no_such_controller", "Open", "field \"controller\""}));

class MotionClipTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* object = Engine::Get().CreateObject("Counter");
    text_ = object->AddComponent<Text>();
    // The clip is filled in before it is attached, so it joins the object with its settings
    // complete. AddComponent takes ownership; clip_ only points to it.
    auto clip = std::make_unique<MotionClip>();
    clip->controller = "counter";
    clip->state = "Pulse";
    clip->playOnTextChange = true;
    clip_ = static_cast<MotionClip*>(object->AddComponent(std::move(clip)));
    // Nothing here adds a MotionPose, so attaching the clip has to bring one; the test asserts
    // this before using it.
    pose_ = object->GetComponent<MotionPose>();
  }
  Text* text_ = nullptr;
  MotionClip* clip_ = nullptr;
  MotionPose* pose_ = nullptr;
};

TEST_F(MotionClipTest, ATextChangePlaysThePulseOnceAndTheObjectComesBackToRest) {
  ASSERT_NE(pose_, nullptr);
  Advance(0.1);
  EXPECT_FALSE(clip_->playing());
  text_->text = "1,200";
  Advance(0.1);
  EXPECT_TRUE(clip_->playing());
  EXPECT_GT(pose_->pose.scale.x, 1.05f);
  Advance(0.2);
  EXPECT_FALSE(clip_->playing());
  EXPECT_EQ(pose_->pose, TweenPose{});
  Advance(0.1);
  EXPECT_FALSE(clip_->playing());
}

}  // namespace
}  // namespace pelloran::testing
