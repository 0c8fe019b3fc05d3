// The weapon icon on the main menu canvas: charged every hundredth paid spin,
// its pulse, and the tap that fires the weapon in a game or tells the player it
// is not ready.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "account/StatusGold.h"
#include "board/GameBoxBase.h"
#include "board/GameWrapper.h"
#include "board/WeaponIcon.h"
#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/random/Random.h"
#include "platform/store/PrefsStore.h"
#include "unit/menus/MainMenuFixture.h"

namespace pelloran::testing {
namespace {

constexpr const char* kIcon = "CanvasMainMenu/WeaponIcon";
constexpr const char* kNotice = "CanvasPopups/QuickInfo";

class WeaponIconTest : public MainMenuFixture {
 protected:
  static Image& Background() { return *Object(kIcon).GetComponent<Image>(); }
  static Image& Picture() { return *Object(kIcon).GetChild(0)->GetComponent<Image>(); }
  // The popup and its Weapon panel must both be active, so the popup showing some other panel does
  // not count as this notice.
  static bool NoticeShows() {
    return Object(kNotice).activeSelf() && Object(std::string(kNotice) + "/Panel/Weapon").activeSelf();
  }
  static int ClosedBoxes() {
    int closed = 0;
    for (int id = 0; id < GameWrapper::kBoxCount; ++id)
      closed += GameWrapper::Box(id)->state == GameBoxBase::State::Unopened;
    return closed;
  }
  // A failed ASSERT here returns only from this helper, not from the test that called it, so later
  // failures in that test may merely follow from this one.
  void EnterGame1() {
    Tap("MainMenuScreen/Games/Game1");
    Advance(1.0);
    ASSERT_EQ(Engine::Get().CurrentScene(), "Game1Scene");
  }
  void CloseNotice() { Object(kNotice).SetActive(false); }
};

TEST_F(WeaponIconTest, TheIconShowsTheSelectedWeaponOnADarkBackground) {
  EXPECT_EQ(Background().sprite.path, WeaponIcon::kInactiveSprite);
  EXPECT_EQ(Picture().sprite.path, "Sprites/MainMenu/UserInfo/Weapons/w0");
  // The picture is checked only after InitWeapon has run, since that call is what brings a changed
  // selection onto the icon.
  StatusGold::SetWeaponSelectedId(3);
  WeaponIcon::InitWeapon();
  EXPECT_EQ(Picture().sprite.path, "Sprites/MainMenu/UserInfo/Weapons/w3");
}

TEST_F(WeaponIconTest, TheIconBuiltAgainAtHomeShowsAChargeKeptFromBefore) {
  WeaponIcon::ActivateWeapon();
  EXPECT_EQ(Background().sprite.path, WeaponIcon::kActiveSprite);
  RebuildMenuAtLevel(1);
  Advance(0.1);
  EXPECT_EQ(Background().sprite.path, WeaponIcon::kActiveSprite);
  EXPECT_TRUE(WeaponIcon::statics.isActive);
}

TEST_F(WeaponIconTest, AChargeSurvivesARestartAndAShotIsStoredAtOnce) {
  WeaponIcon::ActivateWeapon();
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kWeaponCharged), 1);
  // Wiping the class statics stands for a restart. The assertion after it proves that the charge
  // is gone from memory, so the active icon after the rebuild can only come from the stored value.
  ClassState::ResetAll();
  ASSERT_FALSE(WeaponIcon::statics.isActive);
  RebuildMenuAtLevel(1);
  Advance(0.1);
  EXPECT_TRUE(WeaponIcon::statics.isActive);
  EXPECT_EQ(Background().sprite.path, WeaponIcon::kActiveSprite);
  WeaponIcon::DectivateWeapon();
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kWeaponCharged), 0);
}

TEST_F(WeaponIconTest, ThePulseGrowsInSixStepsToAbout172AndShrinksIn21) {
  // The flag is set directly, so the pulse starts from the untouched scale. The cap of 100 in the
  // loop keeps a pulse that never ends from hanging the test.
  WeaponIcon::statics.animationReadyWeaponStart = true;
  std::vector<float> scales;
  while (WeaponIcon::statics.animationReadyWeaponStart && scales.size() < 100) {
    WeaponIcon::Pulse();
    scales.push_back(WeaponIcon::statics.animateReadyWeaponScale);
  }
  // Six growing steps and 21 shrinking ones make 27. The expected values fit a start at 1.0: 1.0 +
  // 6 × 0.12 = 1.72, then 1.72 - 21 × 0.035 = 0.985.
  ASSERT_EQ(scales.size(), 27u);
  EXPECT_NEAR(scales[5], 1.72f, 1e-4);
  EXPECT_NEAR(scales.back(), 0.985f, 1e-4);
  // The running scale ends at 0.985, but the picture is never drawn smaller than its normal size,
  // so it rests at exactly 1.
  EXPECT_EQ(Picture().gameObject().rect.localScale.x, 1.0f);
  // The next pulse starts where this one stopped.
  WeaponIcon::ActivateWeapon();
  float peak = 0;
  while (WeaponIcon::statics.animationReadyWeaponStart) {
    WeaponIcon::Pulse();
    peak = std::max(peak, WeaponIcon::statics.animateReadyWeaponScale);
    // The same lower limit of 1 holds at every step, including the first ones, which climb from
    // 0.985. That lower start is also why this peak is 0.985 + 0.72 = 1.705 and not 1.72.
    const float expected = std::max(WeaponIcon::statics.animateReadyWeaponScale, 1.0f);
    EXPECT_EQ(Picture().gameObject().rect.localScale.y, expected);
  }
  EXPECT_NEAR(peak, 1.705f, 1e-4);
}

TEST_F(WeaponIconTest, AChargedTapInAGameFiresTheWeaponForFreeAndDischarges) {
  EnterGame1();
  WeaponIcon::ActivateWeapon();
  const int coins = StatusGold::GetCoinTargetCount();
  // The first value is the weapon's own draw, which leads weapon 0 to box 7. The second is the
  // draw of the box it opens.
  Random::Queue({0.5, 0.99});
  Tap(kIcon);
  EXPECT_NE(GameWrapper::Box(7)->state, GameBoxBase::State::Unopened);
  EXPECT_EQ(ClosedBoxes(), 14);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), coins);
  EXPECT_FALSE(WeaponIcon::statics.isActive);
  EXPECT_EQ(Background().sprite.path, WeaponIcon::kInactiveSprite);
  EXPECT_EQ(WeaponIcon::statics.lastActivationDate, Now());
  EXPECT_FALSE(NoticeShows());
}

TEST_F(WeaponIconTest, AReadyPlayerUsesTheChargeOnceAndOnlyWhenThereIsOne) {
  EnterGame1();
  // Without a charge the call reports false and changes nothing. Unlike a tap on the icon, it does
  // not raise the notice either.
  EXPECT_FALSE(GameWrapper::UseChargedWeapon());
  EXPECT_EQ(ClosedBoxes(), 15);
  EXPECT_FALSE(NoticeShows()) << "no tap on an icon that is not charged";
  WeaponIcon::ActivateWeapon();
  Random::Queue({0.5, 0.99});
  EXPECT_TRUE(GameWrapper::UseChargedWeapon());
  EXPECT_EQ(ClosedBoxes(), 14);
  EXPECT_FALSE(WeaponIcon::statics.isActive);
  EXPECT_FALSE(GameWrapper::UseChargedWeapon());
}

TEST_F(WeaponIconTest, ATapSoonAfterTheShotIsQuietAndALaterOneShowsTheNotice) {
  EnterGame1();
  WeaponIcon::ActivateWeapon();
  Tap(kIcon);
  // The second tap comes about half a second after the shot and stays quiet; the third comes about
  // two and a half seconds after it and shows the notice. The limit between them lies somewhere in
  // that span.
  Advance(0.5);
  Tap(kIcon);
  EXPECT_FALSE(NoticeShows());
  Advance(2.0);
  Tap(kIcon);
  EXPECT_TRUE(NoticeShows());
}

TEST_F(WeaponIconTest, AChargedTapAtHomeShowsTheNoticeAndKeepsTheCharge) {
  WeaponIcon::ActivateWeapon();
  // There is no board at home to fire at, so the tap is answered with the notice and the charge
  // must not be spent.
  Tap(kIcon);
  EXPECT_TRUE(NoticeShows());
  EXPECT_TRUE(WeaponIcon::statics.isActive);
}

TEST_F(WeaponIconTest, ABoardWithNoClosedBoxKeepsTheCharge) {
  EnterGame1();
  // The states are written straight onto the boxes, without any spin. With nothing left to aim at,
  // the tap neither spends the charge nor claims that the weapon is not ready.
  for (int id = 0; id < GameWrapper::kBoxCount; ++id) GameWrapper::Box(id)->state = GameBoxBase::State::OpenedNoPrize;
  WeaponIcon::ActivateWeapon();
  Tap(kIcon);
  EXPECT_TRUE(WeaponIcon::statics.isActive);
  EXPECT_FALSE(NoticeShows());
}

TEST_F(WeaponIconTest, ABoardThatIsGoneNeverFiresAndKeepsTheCharge) {
  EnterGame1();
  WeaponIcon::ActivateWeapon();
  Engine::Get().Destroy(&Object("Game"));
  // The frame lets the destruction take effect. The static reference must then read as empty,
  // which the assertion confirms before the tap, because the scene is still the game's and only
  // the board is gone.
  Advance(kFrame);
  ASSERT_FALSE(WeaponIcon::statics.gameWrapper);
  Tap(kIcon);
  EXPECT_TRUE(WeaponIcon::statics.isActive);
}

}  // namespace
}  // namespace pelloran::testing
