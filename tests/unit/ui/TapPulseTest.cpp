/*
 * Checks the short press that TapPulse plays on a tapped button, through localScale on a real
 * object and through the ScaleAt curve alone.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/TapPulse.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

class TapPulseTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    button_ = Engine::Get().CreateObject("Button");
    // A resting scale other than 1 shows that the pulse multiplies the button's own scale and
    // returns to it.
    button_->rect.localScale = {2, 2, 1};
    button_->AddComponent<TapPulse>();
    Advance(1.0 / 60);
  }
  GameObject* button_ = nullptr;
};

TEST_F(TapPulseTest, ATapPressesTheButtonAndItSpringsBackToItsOwnScale) {
  Engine::Get().Tap(*button_);
  Advance(TapPulse::kSeconds / 2);
  // Halfway the scale should be near 2 * (1 - kDepth); asking for half that depth leaves room for
  // frame timing.
  EXPECT_LT(button_->rect.localScale.x, 2 * (1 - TapPulse::kDepth / 2));
  EXPECT_FLOAT_EQ(button_->rect.localScale.x, button_->rect.localScale.y);
  EXPECT_FLOAT_EQ(button_->rect.localScale.z, 1);
  // A second tap must not take the pressed scale as the new resting scale.
  Engine::Get().Tap(*button_);  // again during the press
  Advance(TapPulse::kSeconds + 0.1);
  EXPECT_FLOAT_EQ(button_->rect.localScale.x, 2);
  EXPECT_FLOAT_EQ(button_->rect.localScale.y, 2);
}

TEST_F(TapPulseTest, AButtonHiddenDuringThePressComesBackAtRest) {
  Engine::Get().Tap(*button_);
  Advance(TapPulse::kSeconds / 2);
  button_->SetActive(false);
  EXPECT_FLOAT_EQ(button_->rect.localScale.x, 2);
}

// Times before the start or after the end give 1.
TEST(TapPulseCurve, IsOneAtBothEndsAndDeepestHalfway) {
  EXPECT_FLOAT_EQ(TapPulse::ScaleAt(0), 1);
  EXPECT_NEAR(TapPulse::ScaleAt(TapPulse::kSeconds), 1, 1e-6);
  EXPECT_NEAR(TapPulse::ScaleAt(TapPulse::kSeconds / 2), 1 - TapPulse::kDepth, 1e-6);
  EXPECT_FLOAT_EQ(TapPulse::ScaleAt(-1), 1);
  EXPECT_NEAR(TapPulse::ScaleAt(5), 1, 1e-6);
}

}  // namespace
}  // namespace pelloran::testing
