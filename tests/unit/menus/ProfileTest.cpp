/*
 * Drives the profile popup and the two editors reached from it, the avatar chooser and the name
 * field, through taps and typed text on the main menu scene. Each test puts the player's state
 * into the static account data or the stored preferences, opens a popup so that it reads that
 * state, then checks labels, sprites and what was stored. The order matters: a level or name
 * changed behind an open popup is checked after the popup is opened again. Names are cleaned when
 * typed, when saved and when read back, and cut for display separately.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "account/UserInfo.h"
#include "menus/AvatarWrapper.h"
#include "menus/UserInfoPopupWrapper.h"
#include "menus/UserNameWrapper.h"
#include "menus/WeaponItem.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "unit/menus/MainMenuFixture.h"

namespace pelloran::testing {
namespace {

// The first three end in a slash so that a child's path can be appended; the last is already the
// complete path of the field.
constexpr const char* kProfile = "CanvasPopups/UserInfoPopup/";
constexpr const char* kSlots = "CanvasPopups/UserInfoPopup/ScrollPanel/Contents/";
constexpr const char* kAvatars = "CanvasPopups/Avatars/ScrollPanel/Content/";
constexpr const char* kField = "CanvasPopups/UserName/Panel/Field";

class ProfileTest : public MainMenuFixture {
 protected:
  // Goes through the panel on the main menu as a player would, then runs two frames before
  // anything is read. Calling it while the profile is open shows it afresh.
  void OpenProfile() {
    Tap("CanvasMainMenu/UserInfo");
    Advance(kFrame * 2);
  }
  void OpenAvatars() {
    Tap(std::string(kProfile) + "Panel/AvatarButton");
    Advance(kFrame * 2);
  }
  static std::string Label(const std::string& row) {
    return Object(std::string(kProfile) + "Panel/" + row).GetComponent<Text>()->text;
  }
  static std::string Background(int weaponId) {
    // The inner parentheses build a std::string first; without them two character pointers would
    // be added, which doesn't compile.
    return Object(kSlots + ("Weapon" + std::to_string(weaponId))).GetComponent<Image>()->sprite.path;
  }
  static float PictureAlpha(int weaponId) {
    return Object(kSlots + ("Weapon" + std::to_string(weaponId)) + "/Picture").GetComponent<Image>()->color.a;
  }
  static Image& AvatarPart(int id, const char* part) {
    return *Object(kAvatars + ("Avatar" + std::to_string(id)) + "/" + part).GetComponent<Image>();
  }
  // Sends the text through the command interface, where it replaces the field's whole content
  // rather than adding to it. A failed ASSERT in here leaves only this helper, so the calling test
  // carries on.
  void TypeName(const std::string& typed) {
    ASSERT_TRUE(Request({{"cmd", "text"}, {"path", kField}, {"value", typed}})["ok"]);
  }
};

TEST_F(ProfileTest, ShowsThePlayersNumbers) {
  StatusGold::SetPlayerLevel(12);
  StatusGold::statics.playerXpCount = 250;
  StatusGold::statics.playerXpCountTrashold = 1000;
  StatusGold::SetCoinCount(1234567);
  StatusGold::statics.spinCount = 4321;
  Prefs::SetString(StorageKeys::kPlayerId, "3f2a9c1e-77b0-4c1d-9e2f-0a1b2c3d4e5f");
  OpenProfile();
  EXPECT_EQ(Label("Stats/Level/Value"), "Lv.12");
  EXPECT_EQ(Label("Stats/Experience/Value"), "250 / 1000");
  EXPECT_EQ(Label("Stats/Coins/Value"), "1,234,567");
  EXPECT_EQ(Label("Stats/Spins/Value"), "4,321");
  // Only the part before the first hyphen is shown, in capitals.
  EXPECT_EQ(Label("Stats/PlayerId/Value"), "3F2A9C1E");
  EXPECT_EQ(Label("Name"), UserInfo::GetName());
}

TEST_F(ProfileTest, TheShortPlayerIdIsThePartBeforeTheFirstHyphenInCapitals) {
  struct Case {
    std::string stored;
    std::string shown;
  };
  // The label holds eight characters: nine become seven and an ellipsis. Only ASCII letters are
  // capitalised, so an accented letter stays as it is. Some literals are split in two because a
  // hex escape takes in every hex digit after it, and \x01 followed directly by "ab" would be read
  // as one escape.
  const Case table[] = {
      {"3f2a9c1e-77b0-4c1d", "3F2A9C1E"},
      {"", ""},
      {"abc123ef", "ABC123EF"},
      {"-leading", ""},
      {"a-b-c", "A"},
      {"\xc3\xa9t\xc3\xa9-x", "\xc3\xa9T\xc3\xa9"},
      // A damaged id shows only what prints, and never more than the label holds.
      {"\x01"
       "ab\x7f\tc\n-d",
       "ABC"},
      {"\u202e3f2a\u200b9c1e\ufeff-77b0", "3F2A9C1E"},
      {"3f2a\xff\xc0\xaf"
       "9c1e-77b0",
       "3F2A9C1E"},
      {"3f2a9c1e0-77b0", "3F2A9C1\u2026"},
      {std::string(100000, 'f'), "FFFFFFF\u2026"},
  };
  for (const Case& c : table) EXPECT_EQ(UserInfoPopupWrapper::ShortPlayerId(c.stored), c.shown) << c.stored;
}

TEST_F(ProfileTest, SlotsAreLockedBelowTheirLevelAndALockedTapChangesNothing) {
  // Weapon 0 is selected up front so that the locked tap below has a known selection to leave
  // alone.
  StatusGold::SetWeaponSelectedId(0);
  OpenProfile();
  EXPECT_EQ(Background(0), WeaponItem::kSelectedSprite);
  EXPECT_FLOAT_EQ(PictureAlpha(0), 1.0f);
  for (int locked : {1, 2, 3, 4}) {
    EXPECT_EQ(Background(locked), WeaponItem::kLockedSprite) << locked;
    EXPECT_FLOAT_EQ(PictureAlpha(locked), WeaponItem::kLockedAlpha) << locked;
  }
  Tap(std::string(kSlots) + "Weapon1");
  EXPECT_EQ(StatusGold::GetWeaponSelectedId(), 0);
  EXPECT_EQ(Background(1), WeaponItem::kLockedSprite);
  EXPECT_EQ(Background(0), WeaponItem::kSelectedSprite);
}

TEST_F(ProfileTest, PickingAWeaponMovesTheSelectionAndStoresIt) {
  // Level 12 opens slots 0 to 2 and leaves 3 locked, so one tap shows all three backgrounds: the
  // new selection, the released slots and a slot still out of reach.
  StatusGold::SetPlayerLevel(12);
  StatusGold::SetWeaponSelectedId(1);
  OpenProfile();
  EXPECT_EQ(Background(1), WeaponItem::kSelectedSprite);
  Tap(std::string(kSlots) + "Weapon2");
  EXPECT_EQ(Background(1), WeaponItem::kAvailableSprite);
  EXPECT_EQ(Background(2), WeaponItem::kSelectedSprite);
  EXPECT_EQ(Background(0), WeaponItem::kAvailableSprite);
  EXPECT_EQ(Background(3), WeaponItem::kLockedSprite);
  EXPECT_EQ(StatusGold::GetWeaponSelectedId(), 2);
  EXPECT_EQ(Object("CanvasMainMenu/WeaponIcon/Weapon").GetComponent<Image>()->sprite.path,
            "Sprites/MainMenu/UserInfo/Weapons/w2")
      << "the weapon icon shows the weapon picked";
}

TEST_F(ProfileTest, AWeaponReachedMeanwhileOpensAtTheNextShowing) {
  OpenProfile();
  EXPECT_EQ(Background(1), WeaponItem::kLockedSprite);
  // Deselecting resets slots to the available look, but must skip locked ones, or a weapon out of
  // reach would appear open.
  UserInfoPopupWrapper::DeselectAllWeapons();
  EXPECT_EQ(Background(1), WeaponItem::kLockedSprite) << "a locked slot keeps its lock";
  // The profile is still open here; level 5 is enough for weapon 1, and showing the profile again
  // is what picks that up.
  StatusGold::SetPlayerLevel(5);
  OpenProfile();
  EXPECT_EQ(Background(1), WeaponItem::kAvailableSprite);
  EXPECT_FLOAT_EQ(PictureAlpha(1), 1.0f);
}

TEST_F(ProfileTest, AvatarsUnlockByLevelAndChoosingOneShowsItInTheProfileAndThePanel) {
  Tap("CanvasPopups/GTC/Panel/Accept");  // unanswered terms would stay over every popup
  StatusGold::SetPlayerLevel(6);
  OpenProfile();
  OpenAvatars();
  const auto& popups = Object("CanvasPopups").children();
  EXPECT_EQ(popups.back()->name, "Avatars") << "the chooser shows over the profile";
  // Level 6 is enough for avatars 1 to 3 but not for 4, which the level 9 set at the end opens.
  for (int open : {1, 2, 3}) {
    EXPECT_FLOAT_EQ(AvatarPart(open, "Mask/Photo").color.a, 1.0f) << open;
    EXPECT_FALSE(AvatarPart(open, "Lock").enabled()) << open;
  }
  EXPECT_LT(AvatarPart(4, "Mask/Photo").color.a, 1.0f);
  EXPECT_TRUE(AvatarPart(4, "Lock").enabled());

  // A locked choice neither closes the chooser nor changes the stored id, whereas the open one
  // tapped next does both.
  Tap(std::string(kAvatars) + "Avatar4");
  EXPECT_TRUE(Object("CanvasPopups/Avatars").activeSelf()) << "a locked avatar is ignored";
  EXPECT_EQ(UserInfo::GetAvatarId(), 1);

  Tap(std::string(kAvatars) + "Avatar3");
  EXPECT_FALSE(Object("CanvasPopups/Avatars").activeSelf());
  EXPECT_EQ(UserInfo::GetAvatarId(), 3);
  EXPECT_EQ(Object(std::string(kProfile) + "Panel/AvatarButton/Mask/Photo").GetComponent<Image>()->sprite.path,
            "Sprites/Avatars/avatar3");
  EXPECT_EQ(Object("CanvasMainMenu/UserInfo/AvatarFrame/AvatarMask/Photo").GetComponent<Image>()->sprite.path,
            "Sprites/Avatars/avatar3");

  StatusGold::SetPlayerLevel(9);
  // No frame runs between this call and the check, so the locks have to be refreshed by the
  // opening itself.
  AvatarWrapper::OpenPopup();
  EXPECT_FALSE(AvatarPart(4, "Lock").enabled()) << "reached meanwhile";
}

TEST_F(ProfileTest, TheNameFieldKeepsPrintableTextUpToItsLimit) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  // The limit is 20 characters, not bytes: 21 two-byte letters are cut to 20, which is 40 bytes.
  // Dropped characters don't count towards it, so five zero-width spaces before 20 digits leave
  // all 20 digits. Broken UTF-8, including overlong forms and surrogates, is removed without
  // losing the valid text around it.
  const Case table[] = {
      {"Sandy", "Sandy"},
      {"", ""},
      {"Bob\nSmith", "BobSmith"},
      {"Tab\tand\rCR\x1b", "TabandCR"},
      {"del\x7f", "del"},
      {"c1\xc2\x85next", "c1next"},
      {"bad\xff\xfe utf8\xc3", "bad utf8"},
      {"overlong\xc0\xaf", "overlong"},
      {"surrogate\xed\xa0\x80", "surrogate"},
      {"12345678901234567890EXTRA", "12345678901234567890"},
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
       "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
       "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"
       "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},
      {"\xf0\x9f\x90\xab camel", "\xf0\x9f\x90\xab camel"},
      // Characters that show nothing but reverse, isolate, join or pad the text around them.
      {"\u202eevil", "evil"},
      {"a\u202ab\u202bc\u202cd\u202de", "abcde"},
      {"iso\u2066la\u2067t\u2068e\u2069d", "isolated"},
      {"mark\u200e\u200f\u061c", "mark"},
      {"zero\u200bwi\u200cd\u200dth", "zerowidth"},
      {"\ufeffbom\u00ad", "bom"},
      {"word\u2060join\u2063er", "wordjoiner"},
      {"lines\u2028and\u2029paragraphs", "linesandparagraphs"},
      {"tag\U000e0041\U000e007f", "tag"},
      {"\u200b\u200b\u200b\u200b\u200b12345678901234567890", "12345678901234567890"},
      {"caf\u00e9 \u05e9\u05dc\u05d5\u05dd \u00a0\u2014", "caf\u00e9 \u05e9\u05dc\u05d5\u05dd \u00a0\u2014"},
  };
  // One opening serves the whole table, as each typed value replaces the one before.
  UserNameWrapper::OpenPopup();
  for (const Case& c : table) {
    TypeName(c.typed);
    EXPECT_EQ(Object(kField).GetComponent<InputField>()->text(), c.kept) << c.typed;
  }
}

TEST_F(ProfileTest, SavingANameStoresWhatTheFieldKeepsAndShowsItEverywhere) {
  OpenProfile();
  Tap(std::string(kProfile) + "Panel/Rename");
  Advance(kFrame * 2);
  EXPECT_EQ(Object(kField).GetComponent<InputField>()->text(), UserInfo::GetName());
  // Without the line break and the delete character this starts "DuneRider of the far south"; the
  // twentieth character is the "r" of "far", so the rest is lost before saving.
  TypeName("Dune\nRider\x7f of the far south sands");
  Tap("CanvasPopups/UserName/Panel/Save");
  EXPECT_EQ(UserInfo::GetName(), "DuneRider of the far");
  EXPECT_FALSE(Object("CanvasPopups/UserName").activeSelf());
  EXPECT_EQ(Label("Name"), "DuneRider of the far");
  EXPECT_EQ(Object("CanvasMainMenu/UserInfo/Name").GetComponent<Text>()->text, "DuneRider of the far");

  UserNameWrapper::OpenPopup();
  TypeName("");
  Tap("CanvasPopups/UserName/Panel/Save");
  EXPECT_EQ(UserInfo::GetName(), "") << "the empty name is allowed";
}

// A name stored before the rule (or by a damaged file) is read without what hides or reorders it.
TEST_F(ProfileTest, AStoredNameIsReadWithoutControlsHiddenCharactersOrBrokenUtf8) {
  // Written straight to the preferences, past the cleaning that SaveName does, so the reading side
  // has to clean it.
  Prefs::SetString(StorageKeys::kUserName, "\u202edlrow\u200b olleh\ufeff\x1b\xff\xc3");
  UserInfo::DisplayName();
  EXPECT_EQ(Object("CanvasMainMenu/UserInfo/Name").GetComponent<Text>()->text, "dlrow olleh");
  OpenProfile();
  EXPECT_EQ(Label("Name"), "dlrow olleh");
  EXPECT_EQ(UserInfo::GetName(), "dlrow olleh");
  UserNameWrapper::OpenPopup();
  EXPECT_EQ(Object(kField).GetComponent<InputField>()->text(), "dlrow olleh");

  // Saving cleans as well: the raw preference is checked here, not the name as read back.
  UserInfo::SaveName("\u2067Sandy\u2069\u200d");
  EXPECT_EQ(Prefs::GetString(StorageKeys::kUserName), "Sandy");
}

TEST_F(ProfileTest, ClosingTheNameEditorKeepsTheStoredName) {
  const std::string before = UserInfo::GetName();
  UserNameWrapper::OpenPopup();
  TypeName("Somebody else");
  // Typing alone stores nothing; the new name would be kept only through the Save button.
  Tap("CanvasPopups/UserName/Panel/Close");
  EXPECT_EQ(UserInfo::GetName(), before);
  EXPECT_FALSE(Object("CanvasPopups/UserName").activeSelf());
}

TEST_F(ProfileTest, AStoredOverLongNameIsShownCutToFit) {
  struct Case {
    std::string stored;
    std::string shown;
    std::string read;  // the name as the game reads it back: cut nowhere
  };
  // Twenty characters fit the label whole; 21 become 19 and an ellipsis, again 20 in all. The cut
  // belongs to the display: SaveName drops the line break but keeps the full length, even 100000
  // characters, and GetName returns it uncut.
  const Case table[] = {{"Player 12345", "Player 12345", "Player 12345"},
                        {std::string(20, 'x'), std::string(20, 'x'), std::string(20, 'x')},
                        {std::string(21, 'x'), std::string(19, 'x') + "\u2026", std::string(21, 'x')},
                        {std::string(100000, 'W'), std::string(19, 'W') + "\u2026", std::string(100000, 'W')},
                        {"line\nbreak", "linebreak", "linebreak"}};
  for (const Case& c : table) {
    UserInfo::SaveName(c.stored);
    // Saving is followed by an explicit refresh of the main menu's label, while the profile's own
    // label is filled when it is opened on the next line.
    UserInfo::DisplayName();
    OpenProfile();
    EXPECT_EQ(Object("CanvasMainMenu/UserInfo/Name").GetComponent<Text>()->text, c.shown) << c.stored.size();
    EXPECT_EQ(Label("Name"), c.shown) << c.stored.size();
    EXPECT_EQ(UserInfo::GetName(), c.read) << "the stored name is not cut";
  }
}

TEST_F(ProfileTest, TheCloseButtonClosesTheProfile) {
  OpenProfile();
  Tap(std::string(kProfile) + "Panel/Close");
  EXPECT_FALSE(Object("CanvasPopups/UserInfoPopup").activeSelf());
}

}  // namespace
}  // namespace pelloran::testing
