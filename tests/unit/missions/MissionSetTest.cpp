/*
 * Checks when a set of three missions is drawn, what the draw stores, and how the stored set is
 * read back. Most tests plant a set, a date or an id list, queue the random values for the next
 * draw, and then load the player data at a chosen local time. A load draws when the stored day is
 * past or unreadable, or when the ids do not form a set; otherwise it leaves the set as it is. The
 * ids live both in the store and in a cached list, and the tests follow the two together. Random
 * values must be queued before the load that uses them, ids first and factors after.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "account/StatusGold.h"
#include "missions/MenuMission.h"
#include "missions/MissionIds.h"
#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/IsoDate.h"
#include "rewards/TrophyCardItem.h"
#include "support/EngineFixture.h"
#include "unit/missions/MissionFixture.h"

namespace pelloran::testing {
namespace {

using MissionSetTest = MissionFixture;

using MissionStateTest = EngineFixture;

// Before any scene the mission classes hold their class-initialisation values, each under its own name.
TEST_F(MissionStateTest, EveryClassWideFieldStartsAtItsInitialValue) {
  // Runs on the plain engine fixture, because the first load of the main scene would already have
  // filled these fields. The whole object is compared, so an extra or absent field fails as well
  // as a wrong value.
  EXPECT_EQ(ClassState::ReadClass("MissionPopupWrapper"),
            Json({{"MISSION_LAST_DATE", "MISSION_LAST_DATE"},
                  {"MISSION_IDS", "MISSION_IDS"},
                  {"MISSION_MAIN_REWARD_COLLECTED", "MISSION_MAIN_REWARD_COLLECTED"},
                  {"activeMissionIds", Json::array()},
                  {"listMissionItem", Json::array()},
                  {"buttonBrownStatic", nullptr},
                  {"buttonGreenStatic", nullptr},
                  {"buttonCompleteStatic", nullptr}}));
  EXPECT_EQ(ClassState::ReadClass("MenuMission"),
            Json({{"notificationIconStatic", nullptr}, {"SET_NOTIFICATION_ICON", "SET_NOTIFICATION_ICON"}}));
}

constexpr const char* kBadge = "CanvasMainMenu/MenuButtons/Missions/NotificationIcon";

TEST_F(MissionSetTest, AFreshInstallDrawsThreeDifferentMissionsForToday) {
  EXPECT_EQ(StoredDate(), "2026-03-14T00:00:00.0000000+01:00");
  // Accepts just three different ids from 0 to 5; a list that is not such a set gives an empty
  // result, and the assertion then prints the stored text.
  const auto ids = ParseMissionIds(StoredIds(), 3, 6);
  ASSERT_TRUE(ids) << StoredIds();
  EXPECT_EQ(MissionPopupWrapper::GetActiveMissionIds(), *ids);
  for (int id : *ids) {
    const MissionItem& row = RowAt(id);
    const int factor = Prefs::GetInt(row.GetRewardFactorKey());
    EXPECT_GE(factor, 1);
    EXPECT_LE(factor, 5);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt(row.GetCounterKey(), -1), 0);
    EXPECT_GT(Prefs::GetInt(row.GetTargetKey()), 0);
    EXPECT_EQ(Prefs::GetInt(row.GetRewardCollectedKey(), -1), 0);
  }
  EXPECT_EQ(Prefs::GetInt(MissionPopupWrapper::statics.MISSION_MAIN_REWARD_COLLECTED, -1), 0);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kSetNotificationIcon), 1);
  EXPECT_TRUE(Active(kBadge));
}

TEST_F(MissionSetTest, ASecondLoadTheSameDayChangesNothing) {
  const int id = MissionPopupWrapper::GetActiveMissionIds()[0];
  // Leaves a trace of progress that a new draw would wipe. The hidden badge serves the same
  // purpose, since a draw puts it up again.
  MissionPopupWrapper::ProcessCounter(1, RowAt(id).missionType);
  MenuMission::HideNotificationIcon();
  GiveTodaysDailyBonus();
  // A snapshot of the whole store, so that a write to any key during the second load shows up, not
  // just one to the mission keys.
  const Json before = Request({{"cmd", "prefs"}})["prefs"];

  // The last second of the day on which the set was drawn.
  LoadAt(DateTime::FromParts(2026, 3, 14, 23, 59, 59));

  EXPECT_EQ(Request({{"cmd", "prefs"}})["prefs"], before);
  EXPECT_FALSE(Active(kBadge));
}

// Ids 3, 0 and 5, then factors 1, 3 and 5, in the order the draw takes them.
void QueueDrawOf305() { Random::Queue({0.5, 0.0, 0.9, 0.0, 0.5, 0.99}); }

TEST_F(MissionSetTest, TheDrawKeepsItsOrderAndReplacesTheCachedIds) {
  UseSet({1, 2, 4}, {1, 1, 1});
  // Confirms that the old ids are in the cached list before the load, so the later comparison
  // shows that they were replaced.
  EXPECT_EQ(MissionPopupWrapper::GetActiveMissionIds(), (std::vector<int>{1, 2, 4}));
  // An id is the random value times 6, rounded down: 0.5 gives 3, 0.0 gives 0 and 0.9 gives 5. A
  // factor is 1 plus the value times 5, rounded down: 0.0 gives 1, 0.5 gives 3 and 0.99 gives 5.
  // The first factor goes to the id drawn first, so id 3 gets 1 and id 0 gets 3.
  QueueDrawOf305();

  LoadAt(DateTime::FromParts(2026, 3, 15, 0, 30));

  EXPECT_EQ(StoredIds(), "3,0,5");
  EXPECT_EQ(MissionPopupWrapper::GetActiveMissionIds(), (std::vector<int>{3, 0, 5}));
  EXPECT_EQ(Prefs::GetInt(RowAt(3).GetRewardFactorKey()), 1);
  EXPECT_EQ(Prefs::GetInt(RowAt(0).GetRewardFactorKey()), 3);
  EXPECT_EQ(Prefs::GetInt(RowAt(5).GetRewardFactorKey()), 5);
  EXPECT_EQ(StoredDate(), "2026-03-15T00:00:00.0000000+01:00");
}

TEST_F(MissionSetTest, TheDrawNeverRepeatsAnId) {
  // An id already taken is thrown away and the next value is tried: 0.5 gives 3, the next two give
  // 3 again and are dropped, 0.0 gives 0, its repeat is dropped, and 0.9 gives 5.
  Random::Queue({0.5, 0.5, 0.5, 0.0, 0.0, 0.9});
  LoadAt(DateTime::FromParts(2026, 3, 15, 8, 0));
  EXPECT_EQ(StoredIds(), "3,0,5");
}

struct DayCase {
  const char* name;
  std::string storedDate;
  DateTime loadAt;
  bool draws;
};
// GoogleTest builds the test names from these, so they must be unique and made of letters and
// digits.
std::string CaseName(const ::testing::TestParamInfo<DayCase>& param) { return param.param.name; }
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }

class MissionDayTest : public MissionFixture, public ::testing::WithParamInterface<DayCase> {};

// A set with progress and a taken main reward; a new draw is seen as the flag going back to 0.
TEST_P(MissionDayTest, ANewSetComesExactlyOnALaterDayOrForAnUnreadableDate) {
  UseSet({1, 2, 4}, {2, 2, 2});
  Prefs::SetInt(MissionPopupWrapper::statics.MISSION_MAIN_REWARD_COLLECTED, 1);
  // Written after UseSet, which leaves the date of a draw made today.
  Prefs::SetString(MissionPopupWrapper::statics.MISSION_LAST_DATE, GetParam().storedDate);
  QueueDrawOf305();

  LoadAt(GetParam().loadAt);

  const bool drew = Prefs::GetInt(MissionPopupWrapper::statics.MISSION_MAIN_REWARD_COLLECTED) == 0;
  EXPECT_EQ(drew, GetParam().draws);
  EXPECT_EQ(StoredIds(), GetParam().draws ? "3,0,5" : "1,2,4");
  // A draw stores the start of the day of the load, not its time. Without a draw the stored text
  // must stay exactly as it was.
  EXPECT_EQ(StoredDate(), GetParam().draws ? IsoDayText(GetParam().loadAt) : GetParam().storedDate);
}

// Calendar days are compared, not elapsed hours: 00:30 on the next day is enough. A stored day in
// the future holds the set until that day has passed, so the 16th still blocks a draw on the 15th
// and gives way on the 17th. On 29 March the Berlin clock jumps from 02:00 to 03:00, so that load
// has another UTC offset than the stored text. 30 February has the right form but is no real day,
// and counts as unreadable.
INSTANTIATE_TEST_SUITE_P(
    StoredDates, MissionDayTest,
    ::testing::Values(
        DayCase{"SameDayLate", "2026-03-14T00:00:00.0000000+01:00", DateTime::FromParts(2026, 3, 14, 23, 59), false},
        // The label said 03:00, but the set is replaced from midnight on.
        DayCase{"NextDayHalfPastMidnight", "2026-03-14T00:00:00.0000000+01:00", DateTime::FromParts(2026, 3, 15, 0, 30),
                true},
        DayCase{"AWeekLater", "2026-03-14T00:00:00.0000000+01:00", DateTime::FromParts(2026, 3, 21, 12, 0), true},
        DayCase{"ClockSetBack", "2026-03-16T00:00:00.0000000+01:00", DateTime::FromParts(2026, 3, 15, 12, 0), false},
        DayCase{"ClockSetBackThenPassed", "2026-03-16T00:00:00.0000000+01:00", DateTime::FromParts(2026, 3, 17, 0, 5),
                true},
        DayCase{"SummerTimeStarted", "2026-03-28T00:00:00.0000000+01:00", DateTime::FromParts(2026, 3, 29, 3, 0), true},
        DayCase{"Empty", "", DateTime::FromParts(2026, 3, 14, 12, 0), true},
        DayCase{"Unparseable", "14.03.2026", DateTime::FromParts(2026, 3, 14, 12, 0), true},
        DayCase{"NoSuchDay", "2026-02-30T00:00:00.0000000+01:00", DateTime::FromParts(2026, 3, 14, 12, 0), true}),
    CaseName);

class MissionBadIdsTest : public MissionFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(MissionBadIdsTest, AStoredListThatIsNoSetCountsNothingAndIsDrawnAnewAtLoad) {
  UseSet({1, 2, 4}, {1, 1, 1});
  Prefs::SetString(MissionPopupWrapper::statics.MISSION_IDS, GetParam());
  // Compared with its own earlier value, since the row may hold a count from before.
  const int spins = Counter(MissionType::PlayRounds);

  MissionPopupWrapper::ProcessCounter(1, MissionType::PlayRounds);
  EXPECT_EQ(Counter(MissionType::PlayRounds), spins);

  QueueDrawOf305();
  // The stored date is still today's, so the new draw can come from the bad id list alone.
  LoadAt(Now());
  EXPECT_EQ(StoredIds(), "3,0,5");
  EXPECT_EQ(MissionPopupWrapper::GetActiveMissionIds(), (std::vector<int>{3, 0, 5}));
}

// In turn: nothing, too few ids, a repeated id, an id above 5, no numbers, a trailing comma, a
// negative id and the wrong separator.
INSTANTIATE_TEST_SUITE_P(StoredIds, MissionBadIdsTest,
                         ::testing::Values("", "1,2", "1,1,2", "1,2,9", "x,y,z", "1,2,4,", "-1,2,4", "1;2;4"));

TEST_F(MissionSetTest, ADamagedIdListOfAnyLengthIsQuotedShortInTheLog) {
  Prefs::SetString(MissionPopupWrapper::statics.MISSION_IDS, std::string(100000, '7'));
  // With the cached list emptied, the getter has to read the stored text. Taking the log lines
  // afterwards discards earlier ones, so the warning stands alone in the comparison.
  MissionPopupWrapper::statics.activeMissionIds.clear();
  Log::TakeLines();
  EXPECT_TRUE(MissionPopupWrapper::GetActiveMissionIds().empty());
  EXPECT_EQ(Log::TakeLines(),
            std::vector<std::string>{"warning: the stored mission ids \"" + std::string(Log::kQuotedBytes, '7') +
                                     "\u2026\" (100000 bytes) are not a mission set"});
}

// Records what the store holds when the badge goes up, which the draw does after the ids and the
// factors and before the date.
class DrawProbe : public Component {
  PELLORAN_COMPONENT(DrawProbe)
 public:
  void OnEnable() override {
    ids = Prefs::GetString(MissionPopupWrapper::statics.MISSION_IDS);
    date = Prefs::GetString(MissionPopupWrapper::statics.MISSION_LAST_DATE);
  }
  // Static, so the test can read the values through the class without looking up the component.
  static inline std::string ids;
  static inline std::string date;
};
PELLORAN_REGISTER_COMPONENT(DrawProbe)

TEST_F(MissionSetTest, TheDateIsWrittenOnlyOnceTheNewSetIsInPlace) {
  const std::string yesterday = "2026-03-13T00:00:00.0000000+01:00";
  Prefs::SetString(MissionPopupWrapper::statics.MISSION_LAST_DATE, yesterday);
  // The probe records when its object is enabled, so the badge has to be down before the probe is
  // added; otherwise it would record the store before the draw.
  Object(kBadge).SetActive(false);
  Object(kBadge).AddComponent<DrawProbe>();
  QueueDrawOf305();

  StatusGold::LoadUserData();

  EXPECT_EQ(DrawProbe::ids, "3,0,5");
  EXPECT_EQ(Prefs::GetInt(RowAt(5).GetRewardFactorKey()), 5);
  EXPECT_EQ(DrawProbe::date, yesterday) << "a draw cut off here is drawn again at the next load";
  EXPECT_EQ(StoredDate(), "2026-03-14T00:00:00.0000000+01:00");
}

// Sets up the trophy collection in different states and draws the next day's set, to show when the
// trophy mission may be part of it.
class TrophyMissionTest : public MissionFixture {
 protected:
  static GameObject& Cards() { return Object("CanvasPopups/Trophies/ScrollPanel/ContentTrophies"); }
  // Three more trophy cards; every card of the collection won, or all but one.
  static void AddTrophyCards(bool allWon) {
    for (int id = 1; id <= 3; ++id)
      Engine::Get().CreateObject("TestCard" + std::to_string(id), &Cards())->AddComponent<TrophyCardItem>()->trophyId =
          id;
    // Marks the cards the scene already had as well as the three new ones, since a single one left
    // open would keep the mission available.
    for (const auto& child : Cards().children())
      if (auto* card = child->GetComponent<TrophyCardItem>())
        Prefs::SetInt(StorageKeys::TrophyUnlocked(card->trophyId), 1);
    if (!allWon) Prefs::SetInt(StorageKeys::TrophyUnlocked(2), 0);
  }
  // The draw would take the trophy row (id 4) first, then 0, 1 and 2.
  std::string DrawTomorrow() {
    // The values give ids 4, 0, 1 and 2. If 4 is refused, the next three fill the set and the
    // zeros become factors; if it is accepted, the set is full after 1 and the value 0.4 is used
    // up as the first factor.
    Random::Queue({0.7, 0.0, 0.2, 0.4, 0.0, 0.0, 0.0});
    LoadAt(DateTime::FromParts(2026, 3, 15, 9, 0));
    return StoredIds();
  }
};

TEST_F(TrophyMissionTest, IsNotDrawnOnceEveryTrophyIsWon) {
  AddTrophyCards(true);
  EXPECT_EQ(DrawTomorrow(), "0,1,2");
}

TEST_F(TrophyMissionTest, IsDrawnWhileATrophyIsLeft) {
  AddTrophyCards(false);
  EXPECT_EQ(DrawTomorrow(), "4,0,1");
}

TEST_F(TrophyMissionTest, IsDrawnWhenTheCollectionHasNoCards) {
  // The cards are moved out one at a time, taking the first child until none is left. An empty
  // collection must not pass for one in which every trophy is won.
  GameObject& popup = Object("CanvasPopups/Trophies");
  while (Cards().childCount() > 0) Engine::Get().SetParent(Cards().GetChild(0), &popup);
  EXPECT_EQ(DrawTomorrow(), "4,0,1");
}

}  // namespace
}  // namespace pelloran::testing
