/*
 * Drives the mission popup the way a player does, with taps and class-wide calls, then reads back
 * the scene objects, the stored preferences and the gold balance. SetUp fixes which three missions
 * are active, so every expected label, face and payment follows from a known set. What is on
 * screen is written when the popup opens, while progress and collected flags live in the
 * preferences, so the tests open it again where they need a fresh picture. The badge tests cover
 * the menu button, whose icon state is stored and survives a restart.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "account/StatusGold.h"
#include "missions/MenuMission.h"
#include "missions/MissionItem.h"
#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"
#include "platform/core/Events.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/AudioSource.h"
#include "unit/missions/MissionFixture.h"

namespace pelloran::testing {
namespace {

// Scene paths; kFaces ends in a slash so that a face name can be appended to it directly.
constexpr const char* kPopup = "CanvasPopups/Mission";
constexpr const char* kFaces = "CanvasPopups/Mission/Panel/MainReward/Faces/";
constexpr const char* kBadge = "CanvasMainMenu/MenuButtons/Missions/NotificationIcon";
constexpr const char* kMenuButton = "CanvasMainMenu/MenuButtons/Missions";

// Gold, play rounds and win rounds are today's set.
class MissionPopupTest : public MissionFixture {
 protected:
  // The base fixture has already loaded once and drawn a random set by the time it returns, so the
  // fixed set has to come after it or the draw would replace it.
  void SetUp() override {
    MissionFixture::SetUp();
    UseSet({0, 1, 2}, {1, 2, 3});
  }
  // Looks in the order Brown, Green, Complete and returns the first active face, or "none" when
  // all three are hidden.
  static std::string MainFace() {
    for (const char* face : {"Brown", "Green", "Complete"})
      if (Object(std::string(kFaces) + face).activeSelf()) return face;
    return "none";
  }
  // Walks the children of the content object, so the names come in scene order and not in the
  // order of the active ids.
  static std::vector<std::string> ShownRows() {
    std::vector<std::string> names;
    for (const auto& row : Object(kContent).children())
      if (row->activeSelf()) names.push_back(row->name);
    return names;
  }
  static std::string Numbers(MissionType type) { return Row(type).progressBarText->text; }
};

TEST_F(MissionPopupTest, OpeningShowsTheThreeActiveRowsStackedInContentOrder) {
  // The ids are deliberately unsorted: 2, 0, 5 must still appear as rows 0, 2, 5, because position
  // follows the content and not the draw.
  UseSet({2, 0, 5}, {1, 1, 1});
  MissionPopupWrapper::OpenPopup();
  EXPECT_TRUE(Active(kPopup));
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"Gold", "Wins", "SpecialItems"}));
  const float gold = Row(MissionType::CollectGold).gameObject().rect.anchoredPosition.y;
  const float wins = Row(MissionType::WinRounds).gameObject().rect.anchoredPosition.y;
  const float special = Row(MissionType::CollectSpecialItem).gameObject().rect.anchoredPosition.y;
  EXPECT_EQ(gold, 0);
  // Positions grow down the list, and a gap above 150 shows that hidden rows between the active
  // ones take no part in the stacking.
  EXPECT_GT(wins, gold + 150);
  EXPECT_GT(special, wins + 150);

  Tap("CanvasPopups/Mission/Panel/Close");
  EXPECT_FALSE(Active(kPopup));
}

TEST_F(MissionPopupTest, TheLabelsNameTomorrowsThreeOClockAndTheMainReward) {
  MissionPopupWrapper::OpenPopup();
  // The fixture's day is 14 March, so the label names the 15th.
  EXPECT_EQ(Object("CanvasPopups/Mission/Panel/ExpiresAt").GetComponent<Text>()->text, "Expires at 15.03.2026 03:00");
  EXPECT_EQ(Object("CanvasPopups/Mission/Panel/MainReward/Amount").GetComponent<Text>()->text, "10,000");
}

// Index i of both vectors belongs to the i-th mission of the set: gold, play rounds, win rounds.
struct FaceCase {
  const char* name;
  std::vector<bool> complete;
  std::vector<bool> collected;
  int mainRewardFlag;
  const char* face;
};
// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
std::string CaseName(const ::testing::TestParamInfo<FaceCase>& param) { return param.param.name; }
void PrintTo(const FaceCase& c, std::ostream* os) { *os << c.name; }

class MainRewardFaceTest : public MissionPopupTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(MainRewardFaceTest, ShowsTheFaceOfTheSetsState) {
  const FaceCase& c = GetParam();
  const MissionType types[] = {MissionType::CollectGold, MissionType::PlayRounds, MissionType::WinRounds};
  for (int i = 0; i < 3; ++i) {
    // Within a mission, completing comes before collecting, since the collect click is meant to
    // find a finished mission.
    if (c.complete[i]) Complete(types[i]);
    if (c.collected[i]) Row(types[i]).CollectRewardClick();
  }
  Prefs::SetInt(MissionPopupWrapper::statics.MISSION_MAIN_REWARD_COLLECTED, c.mainRewardFlag);
  MissionPopupWrapper::OpenPopup();
  EXPECT_EQ(MainFace(), c.face);
}

// Two finished missions stay Brown even with both rewards collected. Three turn it Green whether
// or not the row rewards were taken, and the stored flag overrides this: MainRewardTaken shows
// Complete although the second row is still uncollected.
INSTANTIATE_TEST_SUITE_P(
    Sets, MainRewardFaceTest,
    ::testing::Values(FaceCase{"NoneComplete", {false, false, false}, {false, false, false}, 0, "Brown"},
                      FaceCase{"TwoCompleteBothCollected", {true, true, false}, {true, true, false}, 0, "Brown"},
                      FaceCase{"AllCompleteNoneCollected", {true, true, true}, {false, false, false}, 0, "Green"},
                      FaceCase{"AllCollected", {true, true, true}, {true, true, true}, 0, "Green"},
                      FaceCase{"MainRewardTaken", {true, true, true}, {true, false, true}, 1, "Complete"}),
    CaseName);

TEST_F(MissionPopupTest, TheMainRewardIsPaidOnceAtTheCurrentLevel) {
  MissionPopupWrapper::OpenPopup();  // the label is written at level 1
  for (MissionType type : {MissionType::CollectGold, MissionType::PlayRounds, MissionType::WinRounds}) Complete(type);
  // Opened again because the faces are chosen at opening, and the Green one must be showing before
  // it can be tapped.
  MissionPopupWrapper::OpenPopup();
  StatusGold::SetPlayerLevel(10);
  // Read after the missions are finished and the level is raised, so the difference below is the
  // main reward alone.
  const int before = Balance();

  Tap(std::string(kFaces) + "Green");
  EXPECT_EQ(Balance(), before + 15000);
  EXPECT_EQ(MainFace(), "Complete");
  EXPECT_EQ(Object(std::string(kFaces) + "Green").GetComponent<AudioSource>()->playCount(), 1);
  // Collecting pays by the level at that moment, 15,000 at level 10, but leaves the label as the
  // last opening wrote it.
  EXPECT_EQ(Object("CanvasPopups/Mission/Panel/MainReward/Amount").GetComponent<Text>()->text, "10,000");

  // Calls the handler directly, since the Green face has given way to Complete; the stored flag
  // alone has to stop a second payment.
  Object(kPopup).GetComponent<MissionPopupWrapper>()->CollectMainRewardClick();
  MissionPopupWrapper::ClosePopup();
  MissionPopupWrapper::OpenPopup();
  EXPECT_EQ(MainFace(), "Complete");
  EXPECT_EQ(Balance(), before + 15000);

  LoadAt(DateTime::FromParts(2026, 3, 15, 7, 0));
  // The default of -1 tells a flag that the new day's draw reset to 0 from a key that is absent.
  EXPECT_EQ(Prefs::GetInt(MissionPopupWrapper::statics.MISSION_MAIN_REWARD_COLLECTED, -1), 0);
}

TEST_F(MissionPopupTest, TheMainRewardWaitsForThreeCompleteMissionsOfAValidSet) {
  MissionPopupWrapper::OpenPopup();
  auto* popup = Object(kPopup).GetComponent<MissionPopupWrapper>();
  const int before = Balance();
  Complete(MissionType::CollectGold);
  Complete(MissionType::PlayRounds);
  // Two of three finished missions: the click must leave both balance and flag alone.
  popup->CollectMainRewardClick();
  EXPECT_EQ(Balance(), before);

  Complete(MissionType::WinRounds);
  Prefs::SetString(MissionPopupWrapper::statics.MISSION_IDS, "0,1");
  // With the cached list emptied, the damaged text is the only source for the set; otherwise the
  // three good ids could still be used.
  MissionPopupWrapper::statics.activeMissionIds.clear();
  popup->CollectMainRewardClick();
  EXPECT_EQ(Balance(), before) << "a damaged set pays no main reward";
  EXPECT_EQ(Prefs::GetInt(MissionPopupWrapper::statics.MISSION_MAIN_REWARD_COLLECTED), 0);
}

// The return value says whether the call paid anything. One finished mission pays just its own
// row; once the last two are finished, a single call pays both rows and the main reward on top,
// and a repeat pays nothing.
TEST_F(MissionPopupTest, AReadyPlayerCollectsEachWaitingRewardThenTheMainOneAndNothingTwice) {
  const int before = Balance();
  EXPECT_FALSE(MissionPopupWrapper::CollectCompletedMissions());
  Complete(MissionType::PlayRounds);
  EXPECT_TRUE(MissionPopupWrapper::CollectCompletedMissions());
  const int rounds = Row(MissionType::PlayRounds).GetReward();
  EXPECT_EQ(Balance(), before + rounds);
  EXPECT_FALSE(MissionPopupWrapper::CollectCompletedMissions());

  Complete(MissionType::CollectGold);
  Complete(MissionType::WinRounds);
  EXPECT_TRUE(MissionPopupWrapper::CollectCompletedMissions());
  // The play rounds reward was paid by the earlier call, but the balance is measured from the
  // start of the test, so it is part of the sum.
  const int rows = rounds + Row(MissionType::CollectGold).GetReward() + Row(MissionType::WinRounds).GetReward();
  EXPECT_EQ(Balance(), before + rows + MissionPopupWrapper::GetReward());
  EXPECT_FALSE(MissionPopupWrapper::CollectCompletedMissions());
  EXPECT_EQ(Balance(), before + rows + MissionPopupWrapper::GetReward());
}

TEST_F(MissionPopupTest, EventsWhileOpenChangeNoRowOnScreenUntilItOpensAgain) {
  MissionPopupWrapper::OpenPopup();
  MissionPopupWrapper::ProcessCounter(7, MissionType::WinRounds);
  // The seven wins are already counted, yet the text keeps the numbers of the last opening.
  EXPECT_EQ(Numbers(MissionType::WinRounds), "0 / 700");
  MissionPopupWrapper::OpenPopup();
  EXPECT_EQ(Numbers(MissionType::WinRounds), "7 / 700");
}

TEST_F(MissionPopupTest, TheBadgeShowsClearsAndReturnsForAFinishedMission) {
  EXPECT_TRUE(Active(kBadge)) << "the first load drew a set";

  Tap(kMenuButton);
  EXPECT_TRUE(Active(kPopup));
  EXPECT_FALSE(Active(kBadge));
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kSetNotificationIcon), 0);

  // The target is 700, so 699 wins stay one short and the next single win completes the mission.
  MissionPopupWrapper::ProcessCounter(699, MissionType::WinRounds);
  EXPECT_FALSE(Active(kBadge)) << "a mission still short of its target";
  MissionPopupWrapper::ProcessCounter(1, MissionType::WinRounds);
  EXPECT_TRUE(Active(kBadge));

  Tap(kMenuButton);
  MissionPopupWrapper::ProcessCounter(1, MissionType::WinRounds);
  EXPECT_TRUE(Active(kBadge)) << "every further win of a finished, uncollected mission raises it again";

  // Clears the class-wide fields but not the preferences, as a restart does, so the rebuilt menu
  // can take the badge only from the store.
  ClassState::ResetAll();
  RebuildMenuAtLevel(1);
  EXPECT_TRUE(Active(kBadge)) << "the stored badge comes back after a restart";
}

// staysShown is false for a control that disappears with the popup, where the dip can't be
// measured.
struct ControlCase {
  const char* name;
  const char* path;
  bool staysShown;
};
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

// The mission button and the popup's close control answer a tap with a dip and a tick.
class MissionControlTest : public MissionPopupTest, public ::testing::WithParamInterface<ControlCase> {
 protected:
  static int Ticks() {
    int ticks = 0;
    // The clip is looked up only for sound events, because the others need not have one.
    for (const Json& event : PlatformEvents::Take()) ticks += event["type"] == "sound" && event["clip"] == "button_tap";
    return ticks;
  }
};

TEST_P(MissionControlTest, ATapIsAnsweredWithADipAndATick) {
  MissionPopupWrapper::OpenPopup();
  Advance(kFrame * 2);
  // Discards what opening the popup produced, so that the one tick counted below comes from the
  // tap.
  PlatformEvents::Take();
  Tap(GetParam().path);
  // Far enough into the answer for the dip to show: the scale must be below 0.97 by now.
  Advance(0.05);
  EXPECT_EQ(Ticks(), 1);
  if (GetParam().staysShown) {
    EXPECT_LT(Object(GetParam().path).rect.localScale.x, 0.97f);
  }
}

INSTANTIATE_TEST_SUITE_P(Controls, MissionControlTest,
                         ::testing::Values(ControlCase{"MenuButton", kMenuButton, true},
                                           ControlCase{"Close", "CanvasPopups/Mission/Panel/Close", false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(MissionPopupTest, ABadgeWithoutItsObjectIsStillStored) {
  MenuMission::statics.notificationIconStatic = nullptr;
  // The first draw left a 1 in the store, so it is taken back first; the 1 read below then has to
  // come from the second call.
  MenuMission::HideNotificationIcon();
  MenuMission::SetNotificatinIcon();
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kSetNotificationIcon), 1);
}

}  // namespace
}  // namespace pelloran::testing
