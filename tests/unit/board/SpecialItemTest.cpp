/*
 * Checks how special items fill a board's slots, are counted per game in the stored preferences,
 * and complete a set. Tests that seed a stored count do so before building the board, because the
 * board reads it at its start. Finding an item then means tapping a closed box, after which the
 * slot sprites, the stored number and the static completion flag are compared. Completion has two
 * stages: the stored count becomes zero at once, while the slots stay full until a redraw ten
 * seconds later. The pending redraw is held in GameWrapper's statics, so it outlasts the board
 * that set it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "unit/board/BoardFixture.h"

namespace pelloran::testing {
namespace {

constexpr const char* kFilled = "Sprites/Board/special_item";
constexpr const char* kEmpty = "Sprites/Board/special_slot_empty";

class SpecialItemTest : public BoardFixture {
 protected:
  // A second call in one test swaps games: the old board is destroyed and one frame runs before
  // the new one is built. Stored counts are left alone, which is what lets a test leave a game and
  // come back to it.
  void Build(int gameId, int slots = 3) {
    if (board_) {
      Engine::Get().Destroy(board_);
      Advance(kFrame);
    }
    BoardConfig config;
    config.gameId = gameId;
    config.specialItemCount = slots;
    config.withSlots = true;
    BuildBoard(config);
  }
  // "F" for a filled slot, "." for an empty one, for each slot in use.
  static std::string Slots() {
    std::string shown;
    for (int k = 1; k <= GameWrapper::statics.specialItemCountStatic; ++k) {
      const std::string path =
          Engine::Get().FindByPath("Game/Slot" + std::to_string(k))->GetComponent<Image>()->sprite.path;
      // A sprite that is neither of the two gives "?", so a wrong picture fails the comparison
      // instead of passing as an empty slot.
      shown += path == kFilled ? "F" : path == kEmpty ? "." : "?";
    }
    return shown;
  }
  static size_t Pops(int k) {
    return Engine::Get().FindByPath("Game/Slot" + std::to_string(k))->GetComponent<Animator>()->triggersFired().size();
  }
  static int Stored(int game) { return Prefs::GetInt("gameSpecialWinCount" + std::to_string(game), 0); }
  // A special item on the next closed box, as a paid spin finds it.
  void FindSpecialItem() {
    // Returns after the first closed box, so each call finds exactly one item. With every box open
    // it would tap nothing.
    for (int id = 0; id < GameWrapper::kBoxCount; ++id)
      if (Box(id).state == GameBoxBase::State::Unopened) return TapBox(id, DrawOf::kSpecial);
  }
};

struct StartCase {
  int slots;
  int stored;
  std::string shown;
  bool completes;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.slots << " slots, " << c.stored << " stored"; }

class SpecialItemStartTest : public SpecialItemTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(SpecialItemStartTest, TheBoardShowsItsStoredCountAndCompletesAFullSetAtStart) {
  const StartCase& c = GetParam();
  Prefs::SetInt("gameSpecialWinCount4", c.stored);
  Build(4, c.slots);
  EXPECT_EQ(Slots(), c.shown);
  EXPECT_EQ(GameWrapper::statics.resetSpecialItem, c.completes);
  EXPECT_EQ(Stored(4), c.completes ? 0 : c.stored);
}

// A stored count above the slot number fills only the slots there are: 7 stored with 4 slots shows
// "FFFF" and counts as a full set. A negative count shows no item and stays stored as it was.
INSTANTIATE_TEST_SUITE_P(Counts, SpecialItemStartTest,
                         ::testing::Values(StartCase{3, 0, "...", false}, StartCase{3, 2, "FF.", false},
                                           StartCase{4, 3, "FFF.", false}, StartCase{5, 1, "F....", false},
                                           StartCase{3, 3, "FFF", true}, StartCase{4, 7, "FFFF", true},
                                           StartCase{3, -2, "...", false}));

TEST_F(SpecialItemTest, TheThirdItemOpensTheLuckyBoxStoresZeroAndEmptiesTheSlotsTenSecondsLater) {
  Build(1);
  FindSpecialItem();
  FindSpecialItem();
  EXPECT_EQ(Slots(), "FF.");
  EXPECT_EQ(Stored(1), 2);
  // Each slot pops once, when it fills.
  EXPECT_EQ(Pops(1), 1u);
  EXPECT_EQ(Pops(2), 1u);
  EXPECT_EQ(Pops(3), 0u);
  FindSpecialItem();
  EXPECT_EQ(Stored(1), 0);
  EXPECT_EQ(Slots(), "FFF");
  EXPECT_TRUE(GameWrapper::statics.resetSpecialItem);
  EXPECT_EQ(GameWrapper::statics.delaySpecial, Now().AddSeconds(10));
  // 9.9 seconds is just short of the ten, and the further 0.2 makes 10.1, so the two checks
  // bracket the moment of the emptying.
  Advance(9.9);
  EXPECT_EQ(Slots(), "FFF");
  Advance(0.2);
  EXPECT_EQ(Slots(), "...");
  EXPECT_FALSE(GameWrapper::statics.resetSpecialItem);
}

// The emptying shows the count as it stands at its moment.
TEST_F(SpecialItemTest, AnItemWithinTheTenSecondsIsStillShownAfterTheEmptying) {
  Prefs::SetInt("gameSpecialWinCount1", 2);
  Build(1);
  FindSpecialItem();
  ASSERT_TRUE(GameWrapper::statics.resetSpecialItem);
  // The fourth item comes 4 seconds into the wait and redraws the slots from the new count of 1.
  // The later 6.1 seconds bring the total to 10.1, when the pending emptying redraws from that
  // same count and so leaves one slot filled.
  Advance(4);
  FindSpecialItem();
  EXPECT_EQ(Stored(1), 1);
  EXPECT_EQ(Slots(), "F..");
  Advance(6.1);
  EXPECT_EQ(Slots(), "F..");
}

TEST_F(SpecialItemTest, EachGameKeepsItsOwnCountAcrossLeavingAndComingBack) {
  Build(2);
  FindSpecialItem();
  FindSpecialItem();
  Build(5, 4);
  EXPECT_EQ(Slots(), "....");
  FindSpecialItem();
  Build(2);
  EXPECT_EQ(Slots(), "FF.");
  EXPECT_EQ(Stored(2), 2);
  EXPECT_EQ(Stored(5), 1);
}

TEST_F(SpecialItemTest, AfterADamagedNegativeCountTheNextItemFillsTheFirstSlot) {
  // The item must bring the count to 1, not to -3, or the player would need several more finds
  // before a slot filled.
  Prefs::SetInt("gameSpecialWinCount1", -4);
  Build(1);
  FindSpecialItem();
  EXPECT_EQ(Stored(1), 1);
  EXPECT_EQ(Slots(), "F..");
}

// Carried to the next board, the emptying shows that board's own count.
TEST_F(SpecialItemTest, AnEmptyingCarriedToAnotherBoardShowsThatBoardsCount) {
  Prefs::SetInt("gameSpecialWinCount1", 3);
  Prefs::SetInt("gameSpecialWinCount3", 2);
  Build(1);
  ASSERT_TRUE(GameWrapper::statics.resetSpecialItem);
  // Game 3 is built while the emptying set by game 1 is still pending. Its stored 2 of 4 must show
  // both before and after that moment, and the flag must still clear.
  Build(3, 4);
  EXPECT_EQ(Slots(), "FF..");
  Advance(10);
  EXPECT_EQ(Slots(), "FF..");
  EXPECT_FALSE(GameWrapper::statics.resetSpecialItem);
}

}  // namespace
}  // namespace pelloran::testing
