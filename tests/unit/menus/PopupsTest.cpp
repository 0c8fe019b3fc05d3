/*
 * Exercises opening, finding, closing and stacking popups on the loaded main menu scene. A popup
 * is a direct child of the popup canvas: opening one activates it in place and moves it towards
 * the end of the child list, and closing only deactivates it. The terms popup is the exception the
 * stacking rules turn on, because while it is unanswered it keeps the last place. Several tests
 * depend on the fixture starting as a new player, for whom the terms are already showing.
 */
#include <gtest/gtest.h>

#include <string>

#include "menus/Popups.h"
#include "menus/QuickInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "settings/GTC.h"
#include "unit/menus/MainMenuFixture.h"

namespace pelloran::testing {
namespace {

class PopupsTest : public MainMenuFixture {};

const char* const kPopupNames[] = {
    "Avatars",   "DailyBonus",     "DebugWindow", "GTC",           "InfoPopup",     "LevelUp",
    "LuckyBox",  "LuckyBoxOpened", "Mission",     "NoCoins",       "PopupSettings", "PurchaseSuccessful",
    "QuickInfo", "Shop",           "Trophies",    "UserInfoPopup", "UserName"};

TEST_F(PopupsTest, EveryPopupIsAnInactiveDirectChildOfThePopupCanvas) {
  GameObject& canvas = Object("CanvasPopups");
  EXPECT_EQ(canvas.tag, "CanvasPopups");
  for (const char* name : kPopupNames) {
    SCOPED_TRACE(name);
    GameObject* popup = canvas.FindChild(name);
    ASSERT_NE(popup, nullptr);
    // A new player meets the terms at once; every other popup waits.
    EXPECT_EQ(popup->activeSelf(), std::string(name) == "GTC");
    // The lookup has to work on inactive popups as well, since all but one are inactive here.
    EXPECT_EQ(Popups::Find(name), popup);
  }
  EXPECT_NE(Engine::Get().FindByPath("CanvasPopups/Trophies/ScrollPanel/ContentTrophies"), nullptr);
  EXPECT_NE(Engine::Get().FindByPath("CanvasPopups/Mission/ScrollPanel/Content"), nullptr);
}

TEST_F(PopupsTest, OpenActivatesAndReturnsThePopupCloseDeactivatesIt) {
  GameObject* shop = Popups::Open("Shop");
  ASSERT_EQ(shop, &Object("CanvasPopups/Shop"));
  EXPECT_TRUE(shop->activeInHierarchy());
  // A second open is harmless: it returns the same object and leaves it active.
  EXPECT_EQ(Popups::Open("Shop"), shop);
  EXPECT_TRUE(shop->activeInHierarchy());
  Popups::Close("Shop");
  EXPECT_FALSE(shop->activeSelf());
}

TEST_F(PopupsTest, OpeningAnOpenPopupKeepsItOpenAndRefreshesItAgain) {
  QuickInfo::ShowGameLocked(4);
  Advance(1);
  // The notice is still open from the first call, so the switch from the locked-game panel to the
  // trophies panel can't depend on the popup being activated again.
  QuickInfo::ShowTrophiesUnlocked(12);
  EXPECT_TRUE(Object("CanvasPopups/QuickInfo").activeInHierarchy());
  EXPECT_FALSE(Object("CanvasPopups/QuickInfo/Panel/GameLocked").activeSelf());
  EXPECT_TRUE(Object("CanvasPopups/QuickInfo/Panel/Trophies").activeSelf());
  EXPECT_EQ(Object("CanvasPopups/QuickInfo/Panel/Trophies/Level").GetComponent<Text>()->text, "12");
}

TEST_F(PopupsTest, OnlyDirectChildrenOfTheActiveCanvasArePopups) {
  // Empties the log first, so that the two lines counted below come from this test alone.
  Log::TakeLines();
  // Objects of this name do exist deeper down, inside Trophies and Mission, but a grandchild of
  // the canvas doesn't count as a popup.
  EXPECT_EQ(Popups::Open("ScrollPanel"), nullptr);
  Object("CanvasPopups").SetActive(false);
  EXPECT_EQ(Popups::Open("Shop"), nullptr);
  EXPECT_FALSE(Object("CanvasPopups/Shop").activeSelf());
  const auto lines = Log::TakeLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "warning: no popup \"ScrollPanel\" on CanvasPopups");
  EXPECT_EQ(lines[1], "warning: no active CanvasPopups to hold the popup \"Shop\"");
}

TEST_F(PopupsTest, UnansweredTermsStayOverEveryPopupThatOpensWithThem) {
  // Held by reference: the list is read again after each open to see the new order.
  const auto& popups = Object("CanvasPopups").children();
  ASSERT_TRUE(Object("CanvasPopups/GTC").activeSelf()) << "a new player meets the terms";
  for (const char* name : {"DailyBonus", "LevelUp", "Mission", "Shop"}) {
    SCOPED_TRACE(name);
    Popups::Open(name);
    EXPECT_TRUE(Object(std::string("CanvasPopups/") + name).activeSelf());
    EXPECT_EQ(popups.back()->name, "GTC");
    // With the terms last, the popup just opened has to be second to last, whichever ones were
    // opened earlier.
    EXPECT_EQ(popups[popups.size() - 2]->name, name) << "beneath the terms, over the popups opened before";
  }
  Tap("CanvasPopups/GTC/Panel/Accept");
  Popups::Open("Trophies");
  EXPECT_EQ(popups.back()->name, "Trophies") << "answered terms hold nothing back";
  GTC::OpenPopup();
  EXPECT_EQ(popups.back()->name, "GTC") << "the terms opened from the settings show over the rest";
}

// Shop is opened first, so a close button that acted on the latest popup would wrongly close
// Trophies.
TEST_F(PopupsTest, APlaceholderCloseButtonClosesItsOwnPopup) {
  Popups::Open("Shop");
  Popups::Open("Trophies");
  Tap("CanvasPopups/Shop/Panel/Close");
  EXPECT_FALSE(Object("CanvasPopups/Shop").activeSelf());
  EXPECT_TRUE(Object("CanvasPopups/Trophies").activeSelf());
}

}  // namespace
}  // namespace pelloran::testing
