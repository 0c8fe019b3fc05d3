/*
 * Drives the lucky box through its two popups, the closed box and the opened result, and judges it
 * by coins, stored preferences, labels and which popups are showing. The player level and the
 * stored trophies decide what a box can hold, so the reward tests fix both before they show it.
 * Showing the box makes a reward due, and opening it pays that reward; opening the result again
 * pays nothing more. The remaining tests cover the sound, the turning light and the call by name
 * from the driver.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "missions/MenuMission.h"
#include "missions/MissionItem.h"
#include "missions/MissionPopupWrapper.h"
#include "platform/core/Engine.h"
#include "platform/random/Random.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "rewards/LuckyBox.h"
#include "rewards/LuckyBoxOpened.h"
#include "settings/VolumeButton.h"
#include "unit/rewards/RewardsFixture.h"

namespace pelloran::testing {
namespace {

class LuckyBoxTest : public RewardsFixture {
 protected:
  static constexpr const char* kBox = "CanvasPopups/LuckyBox";
  static constexpr const char* kResult = "CanvasPopups/LuckyBoxOpened";

  // Two frames pass so that the popup has been updated before a test taps it or measures its
  // light.
  void ShowBox() {
    LuckyBox::ShowPopup();
    Advance(kFrame * 2);
  }
  void OpenBox() { Tap(std::string(kBox) + "/Panel/Open"); }
  // The raw z angle in degrees. Tests subtract one reading from another, so the angle has to run
  // on past zero instead of wrapping; a falling value is a clockwise turn.
  static float EffectAngle() { return Object(std::string(kBox) + "/Panel/Effect").rect.localEulerAngles.z; }
  static int Coins() { return StatusGold::GetCoinTargetCount(); }
  // Comparing the whole list, instead of searching it, also fails on any further trigger.
  static std::vector<std::string> Reveals(const std::string& prize) {
    return Object(std::string(kResult) + "/Panel/" + prize).GetComponent<Animator>()->triggersFired();
  }
};

struct NuggetCase {
  int level;
  int coins;
  const char* shown;
};
void PrintTo(const NuggetCase& c, std::ostream* os) { *os << "level " << c.level; }

class NuggetTest : public LuckyBoxTest, public ::testing::WithParamInterface<NuggetCase> {};

// With every trophy won, the nugget is the one prize left at any level, so the level affects
// nothing but the amount.
TEST_P(NuggetTest, WithNoTrophyLeftTheBoxHoldsALevelScaledNuggetPaidWithoutExperience) {
  SetLevel(GetParam().level);
  WinEveryTrophy();
  const int before = Coins();
  // Experience is read before the showing, because the payment adds coins and must leave this
  // count as it was.
  const int xpBefore = StatusGold::GetPlayerXpCount();
  ShowBox();
  OpenBox();
  EXPECT_EQ(Coins(), before + GetParam().coins);
  // The player's count and the stored count are checked apart, so a payment that reached just one
  // of them would fail.
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerCoinCount), before + GetParam().coins);
  EXPECT_EQ(StatusGold::GetPlayerXpCount(), xpBefore);
  EXPECT_EQ(LabelText(std::string(kResult) + "/Panel/Nugget/Amount"), GetParam().shown);
  EXPECT_EQ(LabelText(std::string(kResult) + "/Panel/Headline"), "YOU FOUND A LARGE GOLD NUGGET!");
  EXPECT_TRUE(Showing(std::string(kResult) + "/Panel/Nugget"));
  EXPECT_FALSE(Showing(std::string(kResult) + "/Panel/Trophy"));
  EXPECT_EQ(Reveals("Nugget"), std::vector<std::string>{"reveal"});
  EXPECT_FALSE(LuckyBoxOpened::statics.openTrophiesWindow);
}

// The amount does not grow by a fixed step: level 2 adds 1,000 to level 1, while the eight levels
// from 2 to 10 add 4,000 together. Two points alone would not show that.
INSTANTIATE_TEST_SUITE_P(Levels, NuggetTest,
                         ::testing::Values(NuggetCase{1, 10000, "10,000"}, NuggetCase{2, 11000, "11,000"},
                                           NuggetCase{10, 15000, "15,000"}));

TEST_F(LuckyBoxTest, AfterANuggetTheCollectControlOnlyClosesBothPopups) {
  SetLevel(1);
  WinEveryTrophy();
  ShowBox();
  OpenBox();
  // The opened box stays up behind its result, so the collect control has two popups to close.
  EXPECT_TRUE(Showing(kBox));
  EXPECT_TRUE(Showing(kResult));
  Tap(std::string(kResult) + "/Panel/Collect");
  EXPECT_FALSE(Showing(kBox));
  EXPECT_FALSE(Showing(kResult));
  EXPECT_FALSE(Showing("CanvasPopups/Trophies"));
}

// The unlock levels begin 1, 3, so at level 2 trophy 1 is the only candidate. The first box
// therefore holds it whatever the random draw, and the second box finds none left.
TEST_F(LuckyBoxTest, TheOneTrophyInReachComesFirstAndLeadsToTheCollectionThenANugget) {
  SetLevel(2);
  const int before = Coins();
  ShowBox();
  OpenBox();
  EXPECT_EQ(WonTrophies(), std::vector<int>{1});
  // A trophy comes instead of coins, not on top of them.
  EXPECT_EQ(Coins(), before);
  EXPECT_EQ(LabelText(std::string(kResult) + "/Panel/Headline"), "YOU COLLECTED A TROPHY!");
  EXPECT_TRUE(Showing(std::string(kResult) + "/Panel/Trophy"));
  EXPECT_FALSE(Showing(std::string(kResult) + "/Panel/Nugget"));
  EXPECT_EQ(Object(std::string(kResult) + "/Panel/Trophy").GetComponent<Image>()->sprite.path, "Sprites/Trophies/lc1");
  EXPECT_EQ(Reveals("Trophy"), std::vector<std::string>{"reveal"});
  Tap(std::string(kResult) + "/Panel/Collect");
  EXPECT_FALSE(Showing(kBox));
  EXPECT_FALSE(Showing(kResult));
  EXPECT_TRUE(Showing("CanvasPopups/Trophies"));
  // The collection redraws its cards after it opens, so the picture is read two frames later; full
  // opacity marks the trophy as won.
  Advance(kFrame * 2);
  EXPECT_FLOAT_EQ(Object(CardPath(1) + "/Picture").GetComponent<Image>()->color.a, 1.0f);

  // The second showing makes a new reward due. Trophy 1 is now won, so it is the level 2 nugget of
  // 11,000.
  ShowBox();
  OpenBox();
  EXPECT_EQ(Coins(), before + 11000);
  EXPECT_FALSE(LuckyBoxOpened::statics.openTrophiesWindow);
}

// Today's set holds the trophy mission (row 4); at level 2 the box holds the first trophy, then a nugget.
TEST_F(LuckyBoxTest, AWonTrophyAdvancesTheTrophyMissionAndANuggetDoesNot) {
  for (int id : {4, 0, 1}) MissionPopupWrapper::GetMissionItems().at(id)->InitializeMission(1);
  Prefs::SetString(MissionPopupWrapper::statics.MISSION_IDS, "4,0,1");
  // The list in memory is emptied once the stored set has changed, or it could still hold the ids
  // of the earlier set.
  MissionPopupWrapper::statics.activeMissionIds.clear();
  // The badge starts hidden, so a stored 1 further down must come from the finished mission.
  MenuMission::HideNotificationIcon();
  const std::string counter = StorageKeys::Mission("CollectTrophy", StorageKeys::kMissionCounterSuffix);
  SetLevel(2);

  ShowBox();
  OpenBox();
  EXPECT_EQ(Prefs::GetInt(counter), 1);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kSetNotificationIcon), 1) << "the finished mission raises the badge";
  Tap(std::string(kResult) + "/Panel/Close");

  ShowBox();
  OpenBox();
  // The false flag proves that the second box held a nugget; without that, an unchanged counter
  // would say nothing.
  EXPECT_FALSE(LuckyBoxOpened::statics.openTrophiesWindow);
  EXPECT_EQ(Prefs::GetInt(counter), 1);
}

TEST_F(LuckyBoxTest, OneShowingPaysOnceHoweverOftenTheResultIsOpened) {
  SetLevel(1);
  WinEveryTrophy();
  ShowBox();
  const int before = Coins();
  OpenBox();
  OpenBox();
  // Calls the result directly as well, past the box's own control. Three openings of one showing
  // must add 10,000, not 30,000, and the amount must stay readable.
  LuckyBoxOpened::ShowPopup();
  EXPECT_EQ(Coins(), before + 10000);
  EXPECT_EQ(LabelText(std::string(kResult) + "/Panel/Nugget/Amount"), "10,000");
}

TEST_F(LuckyBoxTest, AReadyPlayerTakesTheShowingBoxsRewardOnceAndClosesBoth) {
  SetLevel(1);
  WinEveryTrophy();
  // Read before the first refused call, so the sum further down also proves that the refusal paid
  // nothing.
  const int before = Coins();
  EXPECT_FALSE(LuckyBox::CollectWhenReady()) << "no box is showing";
  ShowBox();
  EXPECT_TRUE(LuckyBox::CollectWhenReady());
  EXPECT_EQ(Coins(), before + 10000);
  EXPECT_FALSE(Object(kBox).activeSelf());
  EXPECT_FALSE(Object(kResult).activeSelf());
  // The reward has been taken and the box is closed, so a second call finds nothing to collect.
  EXPECT_FALSE(LuckyBox::CollectWhenReady());
  EXPECT_EQ(Coins(), before + 10000);
}

TEST_F(LuckyBoxTest, ClosingTheClosedBoxForfeitsTheSet) {
  SetLevel(2);
  ShowBox();
  const int before = Coins();
  Tap(std::string(kBox) + "/Panel/Close");
  EXPECT_FALSE(Showing(kBox));
  // At level 2 trophy 1 was waiting in this box. Opening the result after the close must bring
  // neither that trophy nor coins.
  LuckyBoxOpened::ShowPopup();
  EXPECT_EQ(Coins(), before);
  EXPECT_TRUE(WonTrophies().empty());
}

TEST_F(LuckyBoxTest, TheRewardIsCreditedEvenWithoutTheLabelsThatShowIt) {
  SetLevel(1);
  WinEveryTrophy();
  Engine::Get().Destroy(&Object(std::string(kResult) + "/Panel/Nugget"));
  Engine::Get().Destroy(&Object(std::string(kResult) + "/Panel/Headline"));
  // A frame passes after the destruction, so the box is shown without those objects.
  Advance(kFrame);
  ShowBox();
  const int before = Coins();
  OpenBox();
  EXPECT_EQ(Coins(), before + 10000);
}

TEST_F(LuckyBoxTest, TheSoundPlaysOnceAtTheEffectsVolumeAndNotAtAllWhenSwitchedOff) {
  Prefs::SetFloat(StorageKeys::kSettingsVolumeEffects, 0.5f);
  // Throws away the sounds of the start-up, so that the count below belongs to this showing.
  SoundEvents();
  ShowBox();
  // A whole second passes, so a sound started again on each frame would be counted many times.
  Advance(1);
  const std::vector<Json> sounds = SoundEvents();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["clip"], "lucky_box");
  EXPECT_EQ(sounds[0]["volume"], 0.5);
  LuckyBox::ClosePopup();

  // The switch is also held in memory, so writing the preference is not enough; the held value has
  // to be emptied before the next showing.
  Prefs::SetInt(StorageKeys::kVolumeOnOff, 0);

  VolumeButton::statics.musicIsOn.reset();  // as the sound switch refreshes it
  ShowBox();
  Advance(1);
  EXPECT_TRUE(SoundEvents().empty());
  EXPECT_LT(EffectAngle(), -5.0f);
}

TEST_F(LuckyBoxTest, TheLightTurnsTenDegreesASecondAndGoesOnFromWhereItStopped) {
  ShowBox();
  const float start = EffectAngle();
  Advance(1);
  // The tolerance of 0.25 degrees equals 0.025 seconds of turning, room for the uneven length of
  // the advance.
  EXPECT_NEAR(EffectAngle() - start, -10.0f, 0.25f);
  const Placement light = PlacementOf(Object(std::string(kBox) + "/Panel/Effect"));
  // The sign of the angle alone does not tell the direction on screen. This maps the middle of the
  // top edge and the centre of the light to the canvas and compares their x values.
  EXPECT_GT(light.toCanvas.Apply({light.size.x / 2, 0}).x, light.toCanvas.Apply({light.size.x / 2, light.size.y / 2}).x)
      << "on screen the top of the light has moved to the right: clockwise";
  LuckyBox::ClosePopup();
  const float stopped = EffectAngle();
  // A light that kept turning while closed would move 20 degrees here, far beyond the tolerance of
  // 0.5.
  Advance(2);
  ShowBox();
  EXPECT_NEAR(EffectAngle(), stopped, 0.5f);
  Advance(1);
  EXPECT_NEAR(EffectAngle() - stopped, -10.0f, 0.5f);
}

// The driver must refuse an unknown method name, and also a known method given an argument it does
// not take.
TEST_F(LuckyBoxTest, TheDriverCanShowTheBoxByName) {
  EXPECT_EQ(Request({{"cmd", "call"}, {"name", "LuckyBox.ShowPopup"}})["ok"], true);
  EXPECT_TRUE(Showing(kBox));
  EXPECT_TRUE(LuckyBox::statics.rewardDue);
  EXPECT_EQ(Request({{"cmd", "call"}, {"name", "LuckyBox.Nothing"}})["ok"], false);
  EXPECT_EQ(Request({{"cmd", "call"}, {"name", "LuckyBox.ShowPopup"}, {"args", {1}}})["ok"], false);
}

}  // namespace
}  // namespace pelloran::testing
