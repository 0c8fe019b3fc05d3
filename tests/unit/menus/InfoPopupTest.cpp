/*
 * Checks the information popup: when it opens by itself, which page it shows, and whether the
 * pages agree with the boards they describe. The tests enter games through GameScenes and read the
 * popup's objects by path. Whether a game's page was already shown is kept in Prefs under a key
 * for that game, so tests set that key in advance when they need a quiet entry. The board's
 * figures come from the static values that GameWrapper holds for the game last entered.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "board/GameWrapper.h"
#include "board/HomeButton.h"
#include "menus/GameScenes.h"
#include "menus/InfoButton.h"
#include "menus/InfoPopup.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "unit/menus/MainMenuFixture.h"

namespace pelloran::testing {
namespace {

constexpr const char* kPopup = "CanvasPopups/InfoPopup";
constexpr const char* kPages = "CanvasPopups/InfoPopup/Panel/ScrollPanel/Content/";
// The position is the game's number, with the main page at 0, so PagePart can index by game:
// kPageNames[3] is "Game3Page".
const char* const kPageNames[] = {"MainPage",  "Game1Page", "Game2Page", "Game3Page",
                                  "Game4Page", "Game5Page", "Game6Page", "Game7Page"};

class InfoPopupTest : public MainMenuFixture {
 protected:
  void SetUp() override {
    MainMenuFixture::SetUp();
    StatusGold::SetPlayerLevel(40);
  }
  // Goes straight to the scene without a tap on the menu button, then leaves three frames for the
  // load and the board's start.
  void Enter(int game) {
    GameScenes::Enter("Game" + std::to_string(game) + "Scene");
    Advance(kFrame * 3);
  }
  // Closes the popup first, so a later check sees only what the next entry opens. The status is
  // set by hand because this path loads the scene directly, without HomeButton.
  void GoHome() {
    InfoPopup::ClosePopup();
    StatusGold::statics.sceneLoaded = StatusGold::SceneLoaded::MainScene;
    Engine::Get().LoadScene("MainScene");
    Advance(kFrame * 3);
  }
  static bool PopupOpen() { return Object(kPopup).activeSelf(); }
  // The one page shown, or "" when none is.
  static std::string ShownPage() {
    // Names are joined, so two pages left open together give "Game2PageGame3Page" and match no
    // expected name.
    std::string shown;
    for (const char* name : kPageNames)
      if (Object(std::string(kPages) + name).activeSelf()) shown += name;
    return shown;
  }
  static ScrollRect& Scroll() { return *Object("CanvasPopups/InfoPopup/Panel/ScrollPanel").GetComponent<ScrollRect>(); }
  static GameObject& PagePart(int game, const std::string& part) {
    return Object(std::string(kPages) + kPageNames[game] + "/" + part);
  }
};

TEST_F(InfoPopupTest, TheFirstEntryIntoAGameOpensItsPageAtTheTopOnceAndHomeNeverDoes) {
  InfoPopup::ClosePopup();
  Enter(3);
  EXPECT_TRUE(PopupOpen());
  EXPECT_EQ(ShownPage(), "Game3Page");
  EXPECT_EQ(Scroll().normalizedPosition, (Vec2{1, 1}));
  EXPECT_EQ(Prefs::GetInt("INFO_OPENEDGame3"), 1);
  GoHome();
  EXPECT_FALSE(PopupOpen());
  // The main scene leaves no mark in the store at all, besides not opening the popup.
  EXPECT_FALSE(Prefs::HasKey("INFO_OPENEDMainScene"));
  Enter(3);
  EXPECT_FALSE(PopupOpen()) << "the second entry";
  GoHome();
  // Game 5 still opens its page after game 3 was seen, so the mark belongs to the single game.
  Enter(5);
  EXPECT_EQ(ShownPage(), "Game5Page");
}

TEST_F(InfoPopupTest, TheInfoButtonShowsThePageOfTheCurrentSceneFromTheTop) {
  InfoPopup::ClosePopup();
  Tap("CanvasMainMenu/Info");
  EXPECT_TRUE(PopupOpen());
  EXPECT_EQ(ShownPage(), "MainPage");
  // Marks the page as seen, so entering game 5 leaves the popup closed and the tap below is what
  // opens it.
  Prefs::SetInt("INFO_OPENEDGame5", 1);
  InfoPopup::ClosePopup();
  Enter(5);
  ASSERT_FALSE(PopupOpen());
  // Moves the view to the opposite corner first; otherwise the check for {1, 1} could pass with no
  // reset on opening.
  Scroll().normalizedPosition = {0, 0};
  Tap("Game/InfoButton");
  EXPECT_TRUE(PopupOpen());
  EXPECT_EQ(ShownPage(), "Game5Page");
  EXPECT_EQ(Scroll().normalizedPosition, (Vec2{1, 1}));
  Tap("CanvasPopups/InfoPopup/Panel/Close");
  EXPECT_FALSE(PopupOpen());
}

// The menu canvas stays over the boards, but a board shows only its own info button.
TEST_F(InfoPopupTest, EveryScreenShowsOneInfoButtonItsOwn) {
  // Lists the info buttons met while walking what is drawn, not what merely exists. Paths are
  // joined by a space, so a second visible button makes the comparison fail and names itself.
  auto shown = [] {
    std::string paths;
    VisitInDrawOrder([&](GameObject& object, const Placement&) {
      if (object.GetComponent<InfoButton>()) paths += (paths.empty() ? "" : " ") + object.Path();
    });
    return paths;
  };
  EXPECT_EQ(shown(), "CanvasMainMenu/Info");
  Prefs::SetInt("INFO_OPENEDGame5", 1);
  Enter(5);
  EXPECT_EQ(shown(), "Game/InfoButton");
  HomeButton::GoHome();
  Advance(kFrame * 3);
  EXPECT_EQ(shown(), "CanvasMainMenu/Info");
  Tap("CanvasMainMenu/Info");
  EXPECT_EQ(ShownPage(), "MainPage");
}

TEST_F(InfoPopupTest, AFirstRunResetDoesNotBringTheAutomaticShowingBack) {
  Enter(2);
  GoHome();
  // The reset clears the player's data but must leave the mark for game 2, which the first entry
  // set.
  StatusGold::ResetUserData();
  Enter(2);
  EXPECT_FALSE(PopupOpen());
}

// Every game's page shows what its own board pays and which of its features it has.
TEST_F(InfoPopupTest, EachGamesPageAgreesWithItsBoard) {
  for (int game = 1; game <= 7; ++game) {
    Enter(game);
    // Opening it here makes the page current even if the entry did not show it.
    InfoPopup::OpenPopup();
    const auto& board = GameWrapper::statics;
    ASSERT_EQ(board.GameIdStatic, game);
    const int wins[] = {board.winAmount1Static, board.winAmount2Static, board.winAmount3Static, board.winAmount4Static,
                        board.winAmount5Static};
    for (int set = 1; set <= 5; ++set) {
      const std::string row = "Pays/Set" + std::to_string(set);
      // The page shows the amount after level scaling, so the board's raw win goes through the
      // same LevelScaled and FormatNumber before the comparison.
      EXPECT_EQ(PagePart(game, row + "/Amount").GetComponent<Text>()->text, FormatNumber(LevelScaled(wins[set - 1])))
          << "game " << game << " set " << set;
    }
    EXPECT_EQ(PagePart(game, "Pays/Set1/Icons/C").GetComponent<Image>()->sprite, board.boxItem1Static);
    EXPECT_EQ(PagePart(game, "Pays/Set2/Icons/A").GetComponent<Image>()->sprite, board.boxItem2Static);
    // The third set has no third icon, unlike the first, whose icon C is checked above.
    EXPECT_FALSE(PagePart(game, "Pays/Set3/Icons/C").activeSelf());
    // The fifth set mixes two items, the third under A and the fourth under B.
    EXPECT_EQ(PagePart(game, "Pays/Set5/Icons/A").GetComponent<Image>()->sprite, board.boxItem3Static);
    EXPECT_EQ(PagePart(game, "Pays/Set5/Icons/B").GetComponent<Image>()->sprite, board.boxItem4Static);
    const struct {
      const char* section;
      bool shown;
    } sections[] = {{"Bombs", board.EnableBombStatic},
                    {"Mummy", board.EnableSideCharacterStatic},
                    {"PowerUpBar", board.EnablePowerUpBarStatic},
                    {"PowerUpBar2", board.EnablePowerUpBarStatic2},
                    {"ProgressArea", board.EnableProgressAreaStatic}};
    for (const auto& s : sections) EXPECT_EQ(PagePart(game, s.section).activeSelf(), s.shown) << game << s.section;
    // Slots fill from the first: with a count of 3, slots 1 to 3 are shown and 4 and 5 are hidden.
    for (int slot = 1; slot <= 5; ++slot)
      EXPECT_EQ(PagePart(game, "Special/Slots/Slot" + std::to_string(slot)).activeSelf(),
                slot <= board.specialItemCountStatic)
          << "game " << game << " slot " << slot;
    // Leaves the board and closes the popup, so the next round starts from the menu.
    GoHome();
  }
}

TEST_F(InfoPopupTest, VisibleSectionsStandOneUnderTheOtherWithoutOverlap) {
  Enter(6);
  GameObject& page = Object(std::string(kPages) + "Game6Page");
  // The y coordinate grows downwards here, so a section's lower edge is its position plus its
  // height.
  float bottom = 0;
  for (const auto& section : page.children()) {
    // Hidden sections are skipped and must not count towards the lower edge.
    if (!section->activeSelf()) continue;
    EXPECT_GE(section->rect.anchoredPosition.y, bottom) << section->name;
    bottom = section->rect.anchoredPosition.y + section->rect.sizeDelta.y;
  }
  EXPECT_GE(page.rect.sizeDelta.y, bottom);
  // The scrolled content takes the height of the page shown, so scrolling ends where that page
  // does.
  EXPECT_EQ(page.parent()->rect.sizeDelta.y, page.rect.sizeDelta.y);
}

}  // namespace
}  // namespace pelloran::testing
