/*
 * Checks the player panel of the main menu: spin and experience gauges, name, avatar, and the
 * weapon charge that paid spins earn. Updates only record new counter values; the gauges are
 * redrawn on the panel's next fixed step, so tests call Step between a change and a look at the
 * screen. Name and avatar follow their own calls instead. The fixture supplies a built menu, and
 * the last test, which needs untouched class fields, uses the plain engine fixture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "account/LevelUpWrapper.h"
#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "account/UserInfo.h"
#include "board/WeaponIcon.h"
#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "unit/menus/MainMenuFixture.h"

namespace pelloran::testing {
namespace {

// Ends in a slash so that the helpers can append a path relative to the panel.
constexpr const char* kPanel = "CanvasMainMenu/UserInfo/";

// What a gauge shows on screen. The x position is the gauge's default position plus half the width
// in whole units, so width and x change together.
struct Gauge {
  std::string label;
  float width;
  float x;
  float y;
};

class UserInfoTest : public MainMenuFixture {
 protected:
  // One fixed step of the panel.
  void Step() { Advance(kFrame * 2); }
  static std::string TextOf(const std::string& path) { return Object(kPanel + path).GetComponent<Text>()->text; }
  // The label is a separate object from the bar. For experience it is the level badge, so that
  // label holds the level and not the points.
  static Gauge GaugeAt(const std::string& path, const std::string& labelPath) {
    const RectTransform& rect = Object(kPanel + path).rect;
    return {TextOf(labelPath), rect.sizeDelta.x, rect.anchoredPosition.x, rect.anchoredPosition.y};
  }
  static Gauge SpinGauge() { return GaugeAt("Gauges/SpinGauge", "Gauges/SpinCount"); }
  static Gauge XpGauge() { return GaugeAt("Gauges/XpGauge", "LevelBadge/Level"); }
  static std::string Photo() {
    return Object(std::string(kPanel) + "AvatarFrame/AvatarMask/Photo").GetComponent<Image>()->sprite.path;
  }
};

TEST_F(UserInfoTest, TheSpinGaugeShowsTheSpinsOfTheCurrentHundred) {
  struct Case {
    int spins;
    Gauge gauge;
  };
  // The width is the share of 204, cut to a whole number and never under 2; x is 109 plus half of
  // it. For 37 spins: 37 x 204 / 100 = 75.48, so 75, and 109 + 37 = 146. INT_MAX ends in 47, hence
  // 47/100 and a width of 95. A negative count keeps its sign in the label but gets the minimum
  // bar.
  const Case table[] = {{0, {"0/100", 2, 110, 72}},     {1, {"1/100", 2, 110, 72}},
                        {37, {"37/100", 75, 146, 72}},  {99, {"99/100", 201, 209, 72}},
                        {100, {"0/100", 2, 110, 72}},   {137, {"37/100", 75, 146, 72}},
                        {-37, {"-37/100", 2, 110, 72}}, {INT_MAX, {"47/100", 95, 156, 72}}};
  for (const Case& c : table) {
    UserInfo::UpdateUserInfoSpinCount(c.spins);
    Step();
    const Gauge shown = SpinGauge();
    EXPECT_EQ(shown.label, c.gauge.label) << c.spins << " spins";
    EXPECT_EQ(shown.width, c.gauge.width) << c.spins << " spins";
    EXPECT_EQ(shown.x, c.gauge.x) << c.spins << " spins";
    EXPECT_EQ(shown.y, c.gauge.y) << c.spins << " spins";
    EXPECT_EQ(Object(std::string(kPanel) + "Gauges/SpinGauge").rect.sizeDelta.y, 22);
  }
}

TEST_F(UserInfoTest, EveryHundredthPaidSpinChargesTheWeaponEvenWithNoIconOnTheMenu) {
  Engine::Get().Destroy(&Object("CanvasMainMenu/WeaponIcon"));
  // Lets the removal take effect; the assertion below confirms that the icon's static image no
  // longer refers to anything.
  Step();
  ASSERT_FALSE(WeaponIcon::statics.backgroundImage);
  std::vector<int> charges;
  for (int spin = 1; spin <= 300; ++spin) {
    ASSERT_NO_THROW(StatusGold::IncreaseSpinCount());
    if (WeaponIcon::statics.isActive) charges.push_back(spin);
    // Switched off after each spin, so that a later charge is seen as a new one and not as the old
    // flag still standing.
    WeaponIcon::statics.isActive = false;
  }
  EXPECT_EQ(charges, (std::vector<int>{100, 200, 300}));
  Step();
  EXPECT_EQ(SpinGauge().label, "0/100");
  EXPECT_EQ(SpinGauge().width, 2);
}

TEST_F(UserInfoTest, AChargeLightsTheWeaponIconWhenItIsThere) {
  GameObject* icon = Engine::Get().CreateObject("WeaponIcon");
  // A bare image stands in for the icon's background, enough to see which sprite a charge puts on
  // it.
  WeaponIcon::statics.backgroundImage = icon->AddComponent<Image>();
  UserInfo::UpdateUserInfoSpinCount(99);
  EXPECT_TRUE(WeaponIcon::statics.backgroundImage->sprite.empty());
  UserInfo::UpdateUserInfoSpinCount(100);
  EXPECT_EQ(WeaponIcon::statics.backgroundImage->sprite.path, "Sprites/MainMenu/WeaponIcon/weapon_active");
  EXPECT_TRUE(WeaponIcon::statics.animationReadyWeaponStart);
}

TEST_F(UserInfoTest, TheExperienceGaugeShowsTheShareOfTheLevelAndTheLevel) {
  struct Case {
    int xp;
    int level;
    Gauge gauge;
  };
  // Level 1 needs 2000, level 2 needs 4000.
  const Case table[] = {{1000, 1, {"1", 68, -24, -17.02f}},
                        {0, 1, {"1", 2, -57, -17.02f}},
                        {1999, 1, {"1", 136, 10, -17.02f}},
                        {3000, 2, {"2", 102, -7, -17.02f}}};
  for (const Case& c : table) {
    StatusGold::SetPlayerLevel(c.level);
    // The gauge divides by the account's current threshold, which SetPlayerLevel alone does not
    // change.
    StatusGold::CalculateXpTreshold();
    UserInfo::UpdateUserXpCount(c.xp, c.level);
    Step();
    const Gauge shown = XpGauge();
    EXPECT_EQ(shown.label, c.gauge.label) << c.xp << " xp";
    EXPECT_EQ(shown.width, c.gauge.width) << c.xp << " xp";
    EXPECT_EQ(shown.x, c.gauge.x) << c.xp << " xp";
    EXPECT_FLOAT_EQ(shown.y, c.gauge.y) << c.xp << " xp";
  }
}

TEST_F(UserInfoTest, ALevelUpEmptiesTheExperienceGaugeAtTheNextStep) {
  StatusGold::statics.playerXpCount = 1999;
  // Adding nothing passes the count written above on to the panel without altering it.
  StatusGold::IncreasePlayerXpCount(0);
  Step();
  ASSERT_EQ(XpGauge().width, 136);
  // 1999 + 5000 passes the 2000 of level 1, so the level becomes 2 and the experience 0. The old
  // width must stay until the step.
  StatusGold::IncreasePlayerXpCount(5000);
  EXPECT_EQ(XpGauge().width, 136) << "the panel redraws on its fixed step";
  Step();
  EXPECT_EQ(XpGauge().label, "2");
  EXPECT_EQ(XpGauge().width, 2);
}

TEST_F(UserInfoTest, GaugeWidthsStayAtTheMinimumForThresholdsOfZeroOrBelow) {
  struct Case {
    int value, threshold, maxWidth, width;
  };
  // A threshold of 0 must not be divided by, and INT_MIN x 204 does not fit an int. A value far
  // beyond its threshold, INT_MAX of 1, is also drawn at the minimum and not at the full 204.
  const Case table[] = {{1000, 2000, 137, 68}, {500, 0, 137, 2},       {500, -220000, 137, 2},
                        {-500, 2000, 137, 2},  {INT_MIN, 100, 204, 2}, {INT_MAX, 1, 204, 2}};
  for (const Case& c : table)
    EXPECT_EQ(UserInfo::GaugeWidth(c.value, c.threshold, c.maxWidth), c.width) << c.value << " of " << c.threshold;
}

// A stored level of -20 would give a multiplier of 0 and a threshold of 0; it loads as level 1,
// and the panel draws level 1 with the experience the record kept.
TEST_F(UserInfoTest, AStoredLevelBelowOneIsDrawnAsLevelOneWithItsExperience) {
  Prefs::SetInt(StorageKeys::kPlayerLevel, -20);
  Prefs::SetInt(StorageKeys::kPlayerXpCount, 700);
  const QuietLog quiet;
  // The scene is loaded again so that the record is read with the values just stored.
  Engine::Get().LoadScene("MainScene");
  Advance(kFrame * 2);
  ASSERT_EQ(StatusGold::GetPlayerXpCountTreshold(), 2000);
  EXPECT_EQ(XpGauge().label, "1");
  // 700 of 2000 points is 47.95 of 137, cut to 47; x is -58 + 23 = -35.
  EXPECT_EQ(XpGauge().width, 47);
  EXPECT_EQ(XpGauge().x, -35);
}

TEST_F(UserInfoTest, TheMenuBuiltAgainAtHomeDrawsTheCountersItWasGiven) {
  for (int spin = 0; spin < 37; ++spin) StatusGold::IncreaseSpinCount();
  StatusGold::IncreasePlayerXpCount(1000);
  UserInfo::SetAvatarId(4);
  UserInfo::SaveName("Dune Runner");
  // The rebuilt panel has new objects, so it must draw from the static counters and the store, not
  // from what the old one displayed.
  Engine::Get().LoadScene("MainScene");
  Advance(kFrame * 2);
  // The old menu has to be gone; a second one under the same name would make the path lookups
  // ambiguous.
  EXPECT_EQ(RootsNamed("CanvasMainMenu"), 1);
  EXPECT_EQ(SpinGauge().label, "37/100");
  EXPECT_EQ(SpinGauge().width, 75);
  EXPECT_EQ(XpGauge().width, 68);
  EXPECT_EQ(TextOf("Name"), "Dune Runner");
  EXPECT_EQ(Photo(), "Sprites/Avatars/avatar4");
}

TEST_F(UserInfoTest, AFreshPlayerSeesTheGeneratedNameAndTheFirstAvatar) {
  EXPECT_EQ(TextOf("Name"), UserInfo::GetName());
  // A starts-with test: generated numbers run from 10001 to 19998, so the first digit is 1.
  EXPECT_EQ(UserInfo::GetName().rfind("Player 1", 0), 0u);
  EXPECT_EQ(Photo(), "Sprites/Avatars/avatar1");
  EXPECT_EQ(UserInfo::GetAvatarId(), 1);
}

TEST_F(UserInfoTest, ChoosingAnAvatarOrANameRedrawsThePanelAndIsStored) {
  UserInfo::SetAvatarId(6);
  EXPECT_EQ(Photo(), "Sprites/Avatars/avatar6");
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kAvatarId), 6);
  const std::string before = TextOf("Name");
  UserInfo::SaveName("Sand Cat");
  // Storing and drawing a name are two steps, and a caller that wants the panel to follow must
  // also call DisplayName. SetAvatarId does both at once.
  EXPECT_EQ(TextOf("Name"), before) << "saving alone does not redraw";
  UserInfo::DisplayName();
  EXPECT_EQ(TextOf("Name"), "Sand Cat");
  EXPECT_EQ(Prefs::GetString(StorageKeys::kUserName), "Sand Cat");
}

TEST_F(UserInfoTest, AnAvatarIdWithoutAPictureLeavesThePhotoEmpty) {
  // Goes into the store directly, since SetAvatarPhoto takes no argument and looks the id up
  // itself.
  Prefs::SetInt(StorageKeys::kAvatarId, 999);
  ASSERT_NO_THROW(UserInfo::SetAvatarPhoto());
  EXPECT_EQ(Photo(), "");
}

TEST_F(UserInfoTest, TappingThePanelOpensTheProfile) {
  Tap("CanvasMainMenu/UserInfo");
  EXPECT_TRUE(Object("CanvasPopups/UserInfoPopup").activeSelf());
}

// Before any scene: what the driver reads as "UserInfo.field" and "LevelUpWrapper.field".
using ClassFieldsTest = EngineFixture;

TEST_F(ClassFieldsTest, ThePanelAndThePopupStartAtTheirInitialValues) {
  // Names are compared as the driver spells them, so correcting a spelling changes what it can ask
  // for. The positions 109 and -58 and the widths 204 and 137 are the ones that the gauge tables
  // above count with.
  const Json panel = {
      {"powerUpTreshold", 100},
      {"gougeOrangeDefaultPositionX", 109},
      {"gougeOrangeMaxWidth", 204},
      {"gougeGreenDefaultPositionX", -58},
      {"gougeGreenMaxWidth", 137},
      {"counterPowerUp", 0},
      {"modifiedPowerUpCounter", false},
      {"counterXp", 0},
      {"playerLevel", 0},
      {"modifiedXpCounter", false},
      {"avatarStatic", nullptr},
      {"AVATAR_ID", "avatar_id"},
      {"userNameStatic", nullptr},
      {"USER_NAME", "user_name"},
  };
  EXPECT_EQ(ClassState::ReadClass("UserInfo"), panel);
  const Json popup = {
      {"levelTextStatic", nullptr},    {"itemUnlockedStatic", nullptr},    {"labelUnlockedStatic", nullptr},
      {"maskUnlockedStatic", nullptr}, {"bonusAmountTextStatic", nullptr}, {"rotateFlag", true},
      {"itemType", "Weapon"},
  };
  EXPECT_EQ(ClassState::ReadClass("LevelUpWrapper"), popup);
}

}  // namespace
}  // namespace pelloran::testing
