/*
 * Runs the same two checks over the buttons of the reward popups and the menu's trophy button: a
 * tap gives one tick and a short dip in size, and no tick when sound is off. Each case carries a
 * function that brings its control on screen, the path to tap and whether the control is still
 * visible afterwards. Sounds are drained just before the tap, so whatever the opening played is
 * not counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "account/StorageKeys.h"
#include "platform/store/PrefsStore.h"
#include "rewards/DailyBonus.h"
#include "rewards/LuckyBox.h"
#include "rewards/LuckyBoxOpened.h"
#include "rewards/TrophiesWrapper.h"
#include "settings/VolumeButton.h"
#include "unit/rewards/RewardsFixture.h"

namespace pelloran::testing {
namespace {

struct ControlCase {
  const char* name;
  std::function<void()> open;  // shows the control
  const char* path;
  // False where the tap closes the control's own popup; the dip is then not measured. The box's
  // open control stays, because the box remains behind the result.
  bool staysShown;
};
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

class RewardControlsTest : public RewardsFixture, public ::testing::WithParamInterface<ControlCase> {
 protected:
  // Adds one for each matching sound. Reading drains the queue, so a second call counts only newer
  // ticks.
  int Ticks() {
    int ticks = 0;
    for (const Json& sound : SoundEvents()) ticks += sound["clip"] == "button_tap";
    return ticks;
  }
  static float Scale(const std::string& path) { return Object(path).rect.localScale.x; }
};

TEST_P(RewardControlsTest, ATapIsAnsweredWithADipAndATick) {
  GetParam().open();
  Advance(kFrame * 2);
  SoundEvents();
  Tap(GetParam().path);
  // After 0.05 seconds the button is still in its dip; 0.3 seconds later it must be back at full
  // size, even if its popup has closed meanwhile.
  Advance(0.05);
  EXPECT_EQ(Ticks(), 1);
  if (GetParam().staysShown) {
    EXPECT_LT(Scale(GetParam().path), 0.97f);
  }
  Advance(0.3);
  EXPECT_FLOAT_EQ(Scale(GetParam().path), 1.0f);
}

TEST_P(RewardControlsTest, WithTheSoundOffTheTapIsSilent) {
  Prefs::SetInt(StorageKeys::kVolumeOnOff, 0);
  VolumeButton::statics.musicIsOn.reset();  // as the sound switch refreshes it
  GetParam().open();
  Advance(kFrame * 2);
  SoundEvents();
  Tap(GetParam().path);
  Advance(0.05);
  EXPECT_EQ(Ticks(), 0);
}

// The menu button needs no opening step, as the fixture already stands on the main menu.
INSTANTIATE_TEST_SUITE_P(
    Controls, RewardControlsTest,
    ::testing::Values(
        ControlCase{"MenuTrophyButton", [] {}, "CanvasMainMenu/MenuButtons/Trophies", true},
        ControlCase{"CollectionClose", [] { TrophiesWrapper::OpenPopup(); }, "CanvasPopups/Trophies/Panel/Close",
                    false},
        ControlCase{"BoxOpen", [] { LuckyBox::ShowPopup(); }, "CanvasPopups/LuckyBox/Panel/Open", true},
        ControlCase{"BoxClose", [] { LuckyBox::ShowPopup(); }, "CanvasPopups/LuckyBox/Panel/Close", false},
        ControlCase{"PrizeCollect",
                    [] {
                      // The box goes first, as in play, so that a reward is due when the result
                      // opens.
                      LuckyBox::ShowPopup();
                      LuckyBoxOpened::ShowPopup();
                    },
                    "CanvasPopups/LuckyBoxOpened/Panel/Collect", false},
        ControlCase{"PrizeClose",
                    [] {
                      LuckyBox::ShowPopup();
                      LuckyBoxOpened::ShowPopup();
                    },
                    "CanvasPopups/LuckyBoxOpened/Panel/Close", false},
        ControlCase{"BonusThanks", [] { DailyBonus::OpenPopup(); }, "CanvasPopups/DailyBonus/Panel/Collect", false},
        ControlCase{"BonusClose", [] { DailyBonus::OpenPopup(); }, "CanvasPopups/DailyBonus/Panel/Close", false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace pelloran::testing
