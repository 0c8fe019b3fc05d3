#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "account/StatusGold.h"
#include "menus/SpinCost.h"
#include "platform/core/Engine.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A label with the spin button's price on it.
class SpinCostTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* label = Engine::Get().CreateObject("Cost");
    text_ = label->AddComponent<Text>();
    label->AddComponent<SpinCost>();
  }
  Text* text_ = nullptr;
};

TEST_F(SpinCostTest, TheSpinButtonShowsTheCostOfASpinAtThePlayersLevel) {
  StatusGold::SetPlayerLevel(1);
  Advance(kFrame);
  const std::string first = text_->text;
  EXPECT_EQ(first, FormatNumber(std::abs(StatusGold::GetSpinCost())));
  EXPECT_NE(first.find_first_of("123456789"), std::string::npos) << "a spin never costs nothing";

  StatusGold::SetPlayerLevel(40);
  Advance(kFrame);
  EXPECT_EQ(text_->text, FormatNumber(std::abs(StatusGold::GetSpinCost())));
  EXPECT_NE(text_->text, first) << "the price did not follow the level";
}

// At the highest levels a spin costs the lowest int, a price that an int cannot hold.
// No play reaches such a level (a loaded record is healed to the top level), but the price's
// label must not overflow whatever level it is handed.
TEST_F(SpinCostTest, TheHighestLevelShowsThePriceOfTheLowestInt) {
  StatusGold::statics.playerLevel = INT_MAX;
  Advance(kFrame);
  ASSERT_EQ(StatusGold::GetSpinCost(), INT_MIN);
  EXPECT_EQ(text_->text, FormatNumber(2'147'483'648LL));
}

}  // namespace
}  // namespace pelloran::testing
