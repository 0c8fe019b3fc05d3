/*
 * Checks that HitArea widens the region in which a touch finds a small button. The fixture builds
 * a full-screen canvas with one button, and TopMostUnder reports the object under a point. The
 * other tests switch the component off or give it a smaller minimum size.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HitArea.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

struct Touch {
  Vec2 at;
  bool hits;
};
void PrintTo(const Touch& t, std::ostream* out) { *out << "(" << t.at.x << ", " << t.at.y << ")"; }

// A 100-unit button at (200, 200) with a 144-unit hit area: 22 units more on each side.
class HitAreaTouch : public EngineFixture, public ::testing::WithParamInterface<Touch> {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* screen = Engine::Get().CreateObject("Screen");
    screen->rect.anchorMin = {0, 0};
    screen->rect.anchorMax = {1, 1};
    screen->rect.sizeDelta = {0, 0};
    screen->AddComponent<Canvas>();
    button_ = Engine::Get().CreateObject("Button");
    Engine::Get().SetParent(button_, screen);
    // With anchors and pivot at the zero corner, the button covers 200 to 300 on both axes, which
    // puts the hit area at 178 to 322.
    button_->rect.anchorMin = button_->rect.anchorMax = button_->rect.pivot = {0, 0};
    button_->rect.anchoredPosition = {200, 200};
    button_->rect.sizeDelta = {100, 100};
    button_->AddComponent<Image>();
    area_ = button_->AddComponent<HitArea>();
  }
  GameObject* button_ = nullptr;
  HitArea* area_ = nullptr;
};

TEST_P(HitAreaTouch, AFingerJustBesideTheButtonStillFindsIt) {
  EXPECT_EQ(TopMostUnder(GetParam().at) == button_, GetParam().hits);
}

INSTANTIATE_TEST_SUITE_P(Touches, HitAreaTouch,
                         ::testing::Values(Touch{{250, 250}, true}, Touch{{180, 250}, true}, Touch{{321, 250}, true},
                                           Touch{{250, 179}, true}, Touch{{250, 321}, true}, Touch{{179, 179}, true},
                                           Touch{{176, 250}, false}, Touch{{325, 250}, false}, Touch{{250, 175}, false},
                                           Touch{{250, 326}, false}));

// This test and the next share the fixture but have no parameter, so they must not call GetParam.
TEST_F(HitAreaTouch, WithoutItOnlyTheButtonsOwnRectangleCatches) {
  area_->SetEnabled(false);
  EXPECT_EQ(TopMostUnder({250, 250}), button_);
  EXPECT_NE(TopMostUnder({190, 250}), button_);
}

// A 40-unit area around the centre would reach only from 230 to 270, yet (205, 205) still hits:
// the minimum size never shrinks the button.
TEST_F(HitAreaTouch, ALargerButtonKeepsItsOwnRectangle) {
  area_->minSize = {40, 40};
  EXPECT_EQ(TopMostUnder({205, 205}), button_);
  EXPECT_NE(TopMostUnder({195, 250}), button_);
}

}  // namespace
}  // namespace pelloran::testing
