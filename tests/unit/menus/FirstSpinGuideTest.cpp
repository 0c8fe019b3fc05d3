/*
 * Checks that the pointing hand depends on the player's spin count: shown at zero, hidden from the
 * first spin on. The fixture puts the guide on the same object as the image it switches.
 */
#include <gtest/gtest.h>

#include "account/StatusGold.h"
#include "menus/FirstSpinGuide.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class FirstSpinGuideTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* hand = Engine::Get().CreateObject("Hand");
    image_ = hand->AddComponent<Image>();
    guide_ = hand->AddComponent<FirstSpinGuide>();
  }
  Image* image_ = nullptr;
  FirstSpinGuide* guide_ = nullptr;
};

TEST_F(FirstSpinGuideTest, TheHandPointsUntilTheFirstSpinAndNeverComesBack) {
  ASSERT_EQ(StatusGold::GetSpinCount(), 0);
  Advance(kFrame);
  EXPECT_TRUE(guide_->showing());
  EXPECT_TRUE(image_->enabled());

  StatusGold::IncreaseSpinCount();
  Advance(kFrame);
  EXPECT_FALSE(guide_->showing());
  EXPECT_FALSE(image_->enabled());
  // A further second of frames shows that the hand stays hidden after the frame that hid it.
  Advance(1);
  EXPECT_FALSE(image_->enabled());
}

TEST_F(FirstSpinGuideTest, AReturningPlayerNeverSeesTheHand) {
  // SetUp has built the guide but no frame has run since, so the count is already 1 when the first
  // one does.
  StatusGold::IncreaseSpinCount();
  Advance(kFrame);
  EXPECT_FALSE(image_->enabled());
}

}  // namespace
}  // namespace pelloran::testing
