#include <gtest/gtest.h>

#include "board/BannerExit.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/MotionPose.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

class BannerExitTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    banner_ = Engine::Get().CreateObject("NiceLabel");
    image_ = banner_->AddComponent<Image>();
    banner_->AddComponent<BannerExit>();
  }
  const TweenPose& Pose() const { return banner_->GetComponent<MotionPose>()->pose; }
  // What the player sees of the image: its own alpha times the drawn pose's.
  float Shown() const { return image_->color.a * Pose().alpha; }
  // Shown again for the next win, at full opacity: it must be in place and at rest.
  void ExpectShownAgainAtRest() {
    banner_->SetActive(false);
    image_->color.a = 1;
    banner_->SetActive(true);
    Advance(0.5);
    EXPECT_EQ(Pose(), TweenPose{});
    EXPECT_EQ(image_->color.a, 1.0f);
  }
  GameObject* banner_ = nullptr;
  Image* image_ = nullptr;
};

TEST_F(BannerExitTest, TheBannerStaysOpaqueWhileItFadesThenLeavesAndStaysGone) {
  Advance(0.5);
  EXPECT_EQ(Pose(), TweenPose{});
  image_->color.a = 0.8f;
  Advance(0.1);
  EXPECT_FLOAT_EQ(Shown(), 1.0f);
  EXPECT_FLOAT_EQ(Pose().scale.x, 1.0f);

  image_->color.a = 0.55f;  // past the point where it leaves
  Advance(0.1);
  EXPECT_GT(Pose().scale.x, 1.0f);
  EXPECT_LT(Shown(), 0.9f);
  Advance(0.2);
  EXPECT_FLOAT_EQ(Shown(), 0.0f);
  image_->color.a = 0.2f;
  Advance(0.5);
  EXPECT_FLOAT_EQ(Shown(), 0.0f);
  ExpectShownAgainAtRest();
}

// The board's banners fly up out of sight instead: opaque all the way, so that the window draws
// them from the picture they already have.
TEST_F(BannerExitTest, ARisingBannerStaysOpaqueUntilItIsGoneAndComesBackInPlace) {
  auto* exit = banner_->GetComponent<BannerExit>();
  exit->exitScale = 1;
  exit->exitRise = 5;
  exit->exitFades = false;
  banner_->rect.sizeDelta = {600, 220};
  Advance(0.2);
  image_->color.a = 0.55f;
  Advance(0.1);
  const float risen = Pose().offset.y;
  EXPECT_LT(risen, 0.0f);
  EXPECT_FLOAT_EQ(Pose().scale.x, 1.0f);
  EXPECT_FLOAT_EQ(Shown(), 1.0f);
  Advance(0.1);
  EXPECT_LT(Pose().offset.y, risen);
  EXPECT_FLOAT_EQ(Shown(), 1.0f);
  Advance(0.2);
  EXPECT_FLOAT_EQ(Pose().offset.y, -5 * 220.0f);
  EXPECT_FLOAT_EQ(Shown(), 0.0f);
  ExpectShownAgainAtRest();
}

}  // namespace
}  // namespace pelloran::testing
