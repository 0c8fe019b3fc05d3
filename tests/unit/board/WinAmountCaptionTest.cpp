/*
 * Checks that a win banner's caption gets the amount just won, with thousands separators, each
 * time the banner is shown.
 */
#include <gtest/gtest.h>

#include "account/StatusGold.h"
#include "board/WinAmountCaption.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

class WinAmountCaptionTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    banner_ = Engine::Get().CreateObject("WinLabel");
    // The banner is inactive while the caption is put together, so activating it in ShowAfter is
    // what triggers the caption's update.
    banner_->SetActive(false);
    GameObject* caption = Engine::Get().CreateObject("Caption", banner_);
    text_ = caption->AddComponent<Text>();
    text_->text = "Big Win!";
    caption->AddComponent<WinAmountCaption>();
  }
  // The banner shows after this win, as the board shows it.
  std::string ShowAfter(int goldAdded) {
    // The sum must be set before the activation, because the text is read straight afterwards with
    // no frame in between.
    StatusGold::statics.goldAddedSum = goldAdded;
    banner_->SetActive(true);
    const std::string shown = text_->text;
    banner_->SetActive(false);
    return shown;
  }
  GameObject* banner_ = nullptr;
  Text* text_ = nullptr;
};

TEST_F(WinAmountCaptionTest, EachShowingCarriesTheAmountJustWonAndOnlyThat) {
  EXPECT_EQ(ShowAfter(1790), "Big Win! +1,790");
  EXPECT_EQ(ShowAfter(25), "Big Win! +25");
  EXPECT_EQ(ShowAfter(1234567), "Big Win! +1,234,567");
  // A zero win shows the bare text, which also proves that earlier amounts are not left behind.
  EXPECT_EQ(ShowAfter(0), "Big Win!");
}

}  // namespace
}  // namespace pelloran::testing
