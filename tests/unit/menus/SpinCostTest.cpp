/*
 * Checks that the price on the spin button matches the cost StatusGold gives for the player's
 * level, and that it changes when the level does.
 */
#include <gtest/gtest.h>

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

class SpinCostTest : public EngineFixture {};

TEST_F(SpinCostTest, TheSpinButtonShowsTheCostOfASpinAtThePlayersLevel) {
  GameObject* label = Engine::Get().CreateObject("Cost");
  auto* text = label->AddComponent<Text>();
  label->AddComponent<SpinCost>();
  StatusGold::SetPlayerLevel(1);
  Advance(kFrame);
  const std::string first = text->text;
  // The sign is dropped before formatting, so the label shows a plain amount even for a cost held
  // as a negative number.
  EXPECT_EQ(first, FormatNumber(std::abs(StatusGold::GetSpinCost())));
  EXPECT_NE(first.find_first_of("123456789"), std::string::npos) << "a spin never costs nothing";

  // The same label is kept across the level change, so a price written only once at the start
  // would fail.
  StatusGold::SetPlayerLevel(40);
  Advance(kFrame);
  EXPECT_EQ(text->text, FormatNumber(std::abs(StatusGold::GetSpinCost())));
  EXPECT_NE(text->text, first) << "the price did not follow the level";
}

}  // namespace
}  // namespace pelloran::testing
