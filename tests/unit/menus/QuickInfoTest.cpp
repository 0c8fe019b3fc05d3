/*
 * Calls the static Show functions of the notice and reads the outcome back from the scene objects
 * under CanvasPopups/QuickInfo. The tests check which message group shows, the level written into
 * it, that a tap closes the notice, and that the scene supplies large enough words.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/QuickInfo.h"
#include "platform/ui/Text.h"
#include "unit/menus/MainMenuFixture.h"

namespace pelloran::testing {
namespace {

class QuickInfoTest : public MainMenuFixture {
 protected:
  static constexpr const char* kPanel = "CanvasPopups/QuickInfo/Panel/";

  // The names of the message groups that show.
  static std::string VisibleGroups() {
    std::string shown;
    // The names are joined in this fixed order, so two groups showing together give
    // "Trophies,Weapon" and fail a comparison with one name, while a closed notice gives an empty
    // string.
    for (const char* group : {"Trophies", "Weapon", "GameLocked"})
      if (Object(std::string(kPanel) + group).activeInHierarchy())
        shown += std::string(shown.empty() ? "" : ",") + group;
    return shown;
  }
  static std::string Level(const std::string& group) {
    return Object(std::string(kPanel) + group + "/Level").GetComponent<Text>()->text;
  }
};

TEST_F(QuickInfoTest, ATrophyNoticeShowsOnlyTheTrophyGroupWithItsLevel) {
  QuickInfo::ShowTrophiesUnlocked(12);
  EXPECT_EQ(VisibleGroups(), "Trophies");
  EXPECT_EQ(Level("Trophies"), "12");
}

TEST_F(QuickInfoTest, ALaterNoticeReplacesTheVisibleGroup) {
  QuickInfo::ShowWeaponUnFired();
  EXPECT_EQ(VisibleGroups(), "Weapon");
  QuickInfo::ShowGameLocked(4);
  EXPECT_EQ(VisibleGroups(), "GameLocked");
  EXPECT_EQ(Level("GameLocked"), "4");
}

TEST_F(QuickInfoTest, TheNoticeStaysUntilTappedAnywhere) {
  QuickInfo::ShowGameLocked(20);
  // A long wait without input shows that no timer closes the notice.
  Advance(120);
  GameObject& notice = Object("CanvasPopups/QuickInfo");
  EXPECT_TRUE(notice.activeInHierarchy());
  // The tap goes to the root of the notice, not to a button inside it.
  Tap("CanvasPopups/QuickInfo");
  EXPECT_FALSE(notice.activeSelf());
}

TEST_F(QuickInfoTest, EveryMessageHasWordsInTheScene) {
  for (const char* group : {"Trophies", "Weapon", "GameLocked"}) {
    SCOPED_TRACE(group);
    const auto* words = Object(std::string(kPanel) + group + "/Message").GetComponent<Text>();
    // This has to be an ASSERT, because the next lines dereference the pointer.
    ASSERT_NE(words, nullptr);
    EXPECT_GE(words->text.size(), 20u);
    EXPECT_GE(words->fontSize, 40);
  }
}

}  // namespace
}  // namespace pelloran::testing
