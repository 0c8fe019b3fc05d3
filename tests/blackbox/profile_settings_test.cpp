// The profile, the settings and the terms through the real game: a player picks a
// weapon and an avatar, renames themselves (with a newline and with a very long
// name), restarts and finds everything kept; the sound switch silences the music
// and the board's sounds and brings the music back.
#include <gtest/gtest.h>

#include <string>

#include "blackbox/GameProcess.h"
#include "blackbox/Requests.h"

namespace pelloran::blackbox {
namespace {

// A prefix with a trailing slash, to be completed by the caller; the two constants below are whole
// paths.
constexpr const char* kProfile = "CanvasPopups/UserInfoPopup/";
constexpr const char* kField = "CanvasPopups/UserName/Panel/Field";
constexpr const char* kSwitch = "CanvasPopups/PopupSettings/Panel/Sound/VolumeButton";

class ProfileSettingsBlackBox : public ::testing::Test {
 protected:
  // The same directory, clock and seed each time, so a second process started with these arguments
  // is a restart of the same player on the same day.
  std::vector<std::string> Args() const { return RunArgs(dir_, "2026-03-14T09:30:00", 5); }
  static std::string SpriteOf(GameProcess& game, const std::string& path) {
    return Component(game, path, "Image")["sprite"];
  }
  // A missing key gives -1, which no test here expects, so a value that was never saved fails the
  // comparison instead of passing as zero.
  static int Stored(GameProcess& game, const std::string& key) {
    const Json prefs = Prefs(game);
    return prefs.contains(key) ? prefs[key]["value"].get<int>() : -1;
  }
  // The profile popup must already be open, since its button opens the name dialog. The text goes
  // to the field in one request, control characters included, and only the tap on Save submits it.
  static void Rename(GameProcess& game, const std::string& typed) {
    Tap(game, std::string(kProfile) + "Panel/Rename");
    Advance(game, 0.1);
    Ask(game, {{"cmd", "text"}, {"path", kField}, {"value", typed}});
    Tap(game, "CanvasPopups/UserName/Panel/Save");
    Advance(game, 0.1);
  }
  // A member of the fixture, so it outlives the processes started in a test body and carries the
  // store from one to the next.
  TempDir dir_;
};

TEST_F(ProfileSettingsBlackBox, ChoicesAndNamesSurviveARestart) {
  {
    // The inner scope ends this process before the next one starts; a run that finds the store
    // held by another can only read it.
    GameProcess game(Args());
    Advance(game, 0.5);
    Tap(game, "CanvasPopups/GTC/Panel/Accept");
    // Level 12 lies below the 16 that Weapon3 needs, so one level covers both an allowed and a
    // refused choice.
    Ask(game, {{"cmd", "call"}, {"name", "StatusGold.SetPlayerLevel"}, {"args", {12}}});
    Tap(game, "CanvasMainMenu/UserInfo");
    Advance(game, 0.1);
    EXPECT_EQ(TextOf(game, std::string(kProfile) + "Panel/Stats/Level/Value"), "Lv.12");
    Tap(game, std::string(kProfile) + "ScrollPanel/Contents/Weapon2");
    Tap(game, std::string(kProfile) + "ScrollPanel/Contents/Weapon3");  // locked until 16
    // Checked after the tap on the locked weapon: the refused tap must leave the earlier selection
    // in place.
    EXPECT_EQ(SpriteOf(game, std::string(kProfile) + "ScrollPanel/Contents/Weapon2"),
              "Sprites/MainMenu/UserInfo/inventory_item_select");
    Tap(game, std::string(kProfile) + "Panel/AvatarButton");
    Advance(game, 0.1);
    Tap(game, "CanvasPopups/Avatars/ScrollPanel/Content/Avatar4");
    Advance(game, 0.1);
    // The newline is dropped, not turned into a space, so the two words join.
    Rename(game, "Sandy\nFox");
    EXPECT_EQ(TextOf(game, "CanvasMainMenu/UserInfo/Name"), "SandyFox");
    // 500 letters and a delete character come back as the first 20 letters.
    Rename(game, std::string(500, 'Z') + "\x7f");
    EXPECT_EQ(TextOf(game, "CanvasMainMenu/UserInfo/Name"), std::string(20, 'Z'));
    Ask(game, {{"cmd", "quit"}});
  }
  GameProcess game(Args());
  Advance(game, 0.5);
  const Json terms = Object(game, "CanvasPopups/GTC");
  EXPECT_EQ(terms["active"], false) << "accepted terms stay accepted";
  EXPECT_EQ(Stored(game, "playerWeaponSelectedId"), 2);
  EXPECT_EQ(Stored(game, "avatar_id"), 4);
  EXPECT_EQ(TextOf(game, "CanvasMainMenu/UserInfo/Name"), std::string(20, 'Z'));
  EXPECT_EQ(SpriteOf(game, "CanvasMainMenu/UserInfo/AvatarFrame/AvatarMask/Photo"), "Sprites/Avatars/avatar4");
  Tap(game, "CanvasMainMenu/UserInfo");
  Advance(game, 0.1);
  EXPECT_EQ(TextOf(game, std::string(kProfile) + "Panel/Name"), std::string(20, 'Z'));
  EXPECT_EQ(SpriteOf(game, std::string(kProfile) + "ScrollPanel/Contents/Weapon2"),
            "Sprites/MainMenu/UserInfo/inventory_item_select");
}

// Characters that show nothing but reverse, hide or pad the text never reach the name or the id
// labels, whether typed or found in the store; a damaged id is cut to the label's eight places.
TEST_F(ProfileSettingsBlackBox, HiddenCharactersNeverReachTheNameOrTheIdLabels) {
  {
    GameProcess game(Args());
    Advance(game, 0.5);
    Tap(game, "CanvasMainMenu/UserInfo");
    Advance(game, 0.1);
    // The invisible marks at the start, middle and end go, while the ordinary space before "Fox"
    // stays.
    Rename(game, "\u202eSandy\u200b\ufeff Fox\u2066");
    EXPECT_EQ(TextOf(game, "CanvasMainMenu/UserInfo/Name"), "Sandy Fox");
    EXPECT_EQ(Prefs(game)["user_name"]["value"], "Sandy Fox");
    // Written straight to the store, past the name dialog, so the cleaning seen after the restart
    // cannot come from Rename.
    Ask(game, {{"cmd", "prefs.set"}, {"key", "user_name"}, {"type", "string"}, {"value", "\u2067xoF\u2069\u00ad"}});
    Ask(game, {{"cmd", "prefs.set"},
               {"key", "playerId"},
               {"type", "string"},
               {"value", "\u202e\u0007" + std::string(100000, 'f')}});
  }
  GameProcess game(Args());
  Advance(game, 0.5);
  EXPECT_EQ(TextOf(game, "CanvasMainMenu/UserInfo/Name"), "xoF");
  Tap(game, "CanvasMainMenu/UserInfo");
  Advance(game, 0.1);
  EXPECT_EQ(TextOf(game, std::string(kProfile) + "Panel/Name"), "xoF");
  // Eight places in all: seven letters, shown in upper case, and the ellipsis. The two leading
  // hidden characters take up none of them.
  EXPECT_EQ(TextOf(game, std::string(kProfile) + "Panel/Stats/PlayerId/Value"), "FFFFFFF\u2026");
}

TEST_F(ProfileSettingsBlackBox, TheSoundSwitchSilencesMusicAndBoardAndBringsTheMusicBack) {
  GameProcess game(Args());
  Advance(game, 0.5);
  Tap(game, "CanvasPopups/GTC/Panel/Accept");
  // Reading the events also empties them, so each later count covers just the stretch since the
  // previous read.
  EXPECT_EQ(SoundsOf(Events(game), "music_loop"), 1);
  Tap(game, "CanvasMainMenu/MenuButtons/Settings");
  Advance(game, 0.1);
  Tap(game, kSwitch);
  EXPECT_EQ(Component(game, "GameMusic", "AudioSource")["isPlaying"], false);
  EXPECT_EQ(SpriteOf(game, kSwitch), "Sprites/MainMenu/Volume/r_btnIconVolumeMute");
  Tap(game, "CanvasPopups/PopupSettings/Panel/Close");
  Tap(game, "MainMenuScreen/Games/Game1");
  Advance(game, 1.5);
  Tap(game, "CanvasPopups/InfoPopup/Panel/Close");
  Tap(game, "Game/Board/Box0");
  Tap(game, "Game/Board/Box1");
  Advance(game, 1);
  // Kept in a variable because both counts below need the same events; a second request would
  // return only newer ones.
  const Json muted = Events(game);
  EXPECT_EQ(SoundsOf(muted, "box_open"), 0);
  EXPECT_EQ(SoundsOf(muted, "music_loop"), 0);
  // Guards the zero counts above: had the taps missed the boxes, silence would prove nothing.
  EXPECT_EQ(Stored(game, "playerSpinCount"), 2) << "the boxes did open";

  // The settings button belongs to the main menu, so the player has to leave the board to reach
  // the switch again.
  Tap(game, "Game/HomeButton");
  Advance(game, 1);
  Tap(game, "CanvasMainMenu/MenuButtons/Settings");
  Advance(game, 0.1);
  Tap(game, kSwitch);
  // The stretch since the muted read holds the way home and the switch, and the music starts once
  // in it.
  EXPECT_EQ(SoundsOf(Events(game), "music_loop"), 1);
  EXPECT_EQ(Component(game, "GameMusic", "AudioSource")["isPlaying"], true);
  Tap(game, "CanvasPopups/PopupSettings/Panel/Close");
  Tap(game, "MainMenuScreen/Games/Game1");
  Advance(game, 1.5);
  Tap(game, "Game/Board/Box2");
  Advance(game, 0.5);
  const Json heard = Events(game);
  // An assertion rather than an expectation: without a matching sound the loop below would check
  // nothing and still pass.
  ASSERT_EQ(SoundsOf(heard, "box_open"), 1);
  for (const Json& e : heard) {
    if (e["type"] == "sound" && e["clip"] == "box_open") {
      EXPECT_NEAR(e["volume"].get<double>(), 0.75, 1e-6);
    }
  }
}

}  // namespace
}  // namespace pelloran::blackbox
