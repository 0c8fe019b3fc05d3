/*
 * Checks when the terms popup opens at a load and what closing or accepting it stores. The whole
 * decision hangs on one stored number, the latest accepted version, which the tests write or
 * delete before loading the user data again. Closing leaves that number alone, and accepting
 * raises it to the current version but never lowers it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "platform/store/PrefsStore.h"
#include "settings/GTC.h"
#include "settings/PopupSettings.h"
#include "unit/menus/MainMenuFixture.h"

namespace pelloran::testing {
namespace {

constexpr const char* kTerms = "CanvasPopups/GTC";

class TermsTest : public MainMenuFixture {
 protected:
  static bool TermsOpen() { return Object(kTerms).activeSelf(); }
  static void CloseTerms() { GTC::ClosePopup(); }
  // A later start of the app with the record already written.
  void LoadAgain() {
    StatusGold::LoadUserData();
    Advance(kFrame);
  }
  // An empty result tells a missing key apart from a stored 0.
  static std::optional<int> Stored() {
    if (!Prefs::HasKey(StorageKeys::kLatestGtcVersionAccepted)) return std::nullopt;
    return Prefs::GetInt(StorageKeys::kLatestGtcVersionAccepted);
  }
};

TEST_F(TermsTest, OpensAtEveryLoadUntilTheCurrentVersionIsAccepted) {
  struct Case {
    std::optional<int> stored;
    bool opens;
  };
  // The current version is 1: a missing, zero or negative value opens the terms, while 1 or
  // anything higher keeps them closed.
  const Case table[] = {{std::nullopt, true}, {0, true}, {-3, true}, {1, false}, {2, false}};
  for (const Case& c : table) {
    // Terms left open by the case before would look as if this load had opened them.
    CloseTerms();
    if (c.stored)
      Prefs::SetInt(StorageKeys::kLatestGtcVersionAccepted, *c.stored);
    else
      Prefs::DeleteKey(StorageKeys::kLatestGtcVersionAccepted);
    LoadAgain();
    EXPECT_EQ(TermsOpen(), c.opens) << (c.stored ? std::to_string(*c.stored) : "absent");
    EXPECT_EQ(Stored(), c.stored) << "a load stores nothing";
  }
}

TEST_F(TermsTest, AFreshPlayerSeesTheTermsAndClosingThemStoresNothing) {
  ASSERT_TRUE(TermsOpen());
  Tap("CanvasPopups/GTC/Panel/Close");
  EXPECT_FALSE(TermsOpen());
  // The fresh player's first load has already written 0, and closing keeps it there.
  EXPECT_EQ(Stored(), 0);
  LoadAgain();
  EXPECT_TRUE(TermsOpen());
  Tap("CanvasPopups/GTC/Panel/Accept");
  EXPECT_FALSE(TermsOpen());
  EXPECT_EQ(Stored(), 1);
  LoadAgain();
  EXPECT_FALSE(TermsOpen());
}

TEST_F(TermsTest, AFreshPlayersSecondStartOpensTheDaysBonusBeneathTheTerms) {
  LoadAgain();
  const auto& popups = Object("CanvasPopups").children();
  EXPECT_TRUE(Object("CanvasPopups/DailyBonus").activeSelf());
  ASSERT_TRUE(TermsOpen());
  // The last child of the canvas is drawn on top.
  EXPECT_EQ(popups.back()->name, "GTC") << "the terms show over the bonus";
  Tap("CanvasPopups/GTC/Panel/Accept");
  EXPECT_TRUE(Object("CanvasPopups/DailyBonus").activeSelf()) << "the bonus waits beneath until then";
}

TEST_F(TermsTest, AcceptingFromTheSettingsNeverLowersAStoredAcceptance) {
  struct Case {
    int stored;
    int after;
  };
  // The result is the larger of the stored value and 1, so 0 becomes 1 and 7 stays 7.
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{7, 7}}) {
    CloseTerms();
    Prefs::SetInt(StorageKeys::kLatestGtcVersionAccepted, c.stored);
    PopupSettings::OpenPopup();
    Advance(kFrame * 2);
    Tap("CanvasPopups/PopupSettings/Panel/Terms");
    ASSERT_TRUE(TermsOpen());
    EXPECT_EQ(Object("CanvasPopups").children().back()->name, "GTC") << "the terms show over the settings";
    Tap("CanvasPopups/GTC/Panel/Accept");
    EXPECT_EQ(Stored(), c.after) << c.stored;
    EXPECT_FALSE(TermsOpen());
  }
}

TEST_F(TermsTest, AfterTheDebugWipeTheNextLoadTreatsThePlayerAsNewAndShowsTheTerms) {
  Tap("CanvasPopups/GTC/Panel/Accept");
  // The wipe also removes the acceptance just stored, so the next load starts again from 0.
  Prefs::DeleteAll();
  LoadAgain();
  EXPECT_TRUE(TermsOpen());
  EXPECT_EQ(Stored(), 0);
}

}  // namespace
}  // namespace pelloran::testing
