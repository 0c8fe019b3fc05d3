/*
 * Checks the request driver itself rather than play: which store a driven run opens, how it
 * answers lines it cannot take, and how calls reach the player's record. The game runs as its own
 * process and what it stores lives on disk, so a restart is made by letting one GameProcess leave
 * its scope and starting another with the same arguments and environment.
 */
#include <gtest/gtest.h>

#include "blackbox/GameProcess.h"
#include "blackbox/Requests.h"

namespace pelloran::blackbox {
namespace {

std::vector<std::string> Args(const TempDir& dir) { return RunArgs(dir, "2026-12-23T10:00:00", 7); }

// The player's own data lives under HOME (or XDG_DATA_HOME); a driven run that names no store keeps away from it.
TEST(DriverBlackBox, ADrivenRunWithoutADataDirStartsOnAFreshTemporaryStore) {
  TempDir home;
  const std::map<std::string, std::string> environment = {
      {"HOME", home.str()}, {"XDG_DATA_HOME", ""}, {"PELLORAN_DATA_DIR", ""}};
  // Run 0 leaves the note behind and run 1 looks for it, so only the second pass can show that the
  // two runs had separate stores.
  for (int run = 0; run < 2; ++run) {
    GameProcess game({"--clock", "2026-12-23T10:00:00"}, environment);
    const Json prefs = game.Request({{"cmd", "prefs"}});
    ASSERT_EQ(prefs["ok"], true) << game.Stderr();
    EXPECT_FALSE(prefs["prefs"].contains("note")) << "run " << run << " found the last run's store";
    EXPECT_EQ(prefs["prefs"]["firstLoad"]["value"], 1);
    EXPECT_EQ(game.Request({{"cmd", "prefs.set"}, {"key", "note"}, {"type", "string"}, {"value", "x"}})["ok"], true);
  }
  EXPECT_TRUE(std::filesystem::is_empty(home.path()));
}

TEST(DriverBlackBox, PelloranDataDirStillNamesTheStoreOfADrivenRun) {
  TempDir dir;
  const std::map<std::string, std::string> environment = {{"PELLORAN_DATA_DIR", dir.str()}};
  {
    GameProcess game({"--clock", "2026-12-23T10:00:00"}, environment);
    ASSERT_EQ(game.Request({{"cmd", "prefs.set"}, {"key", "note"}, {"type", "int"}, {"value", 5}})["ok"], true);
  }
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.db"));
  GameProcess again({"--clock", "2026-12-23T10:00:00"}, environment);
  EXPECT_EQ(Prefs(again)["note"]["value"], 5);
}

TEST(DriverBlackBox, LinesThatOnceEndedTheGameGetErrorAnswers) {
  TempDir dir;
  GameProcess game(Args(dir));
  // The first literal is split because a hex escape takes every hex digit that follows, and \xff
  // would otherwise swallow the e. The byte 0xff is never valid UTF-8, 1e400 exceeds the largest
  // double (about 1.8e308), and 4294967296 is 2^32, one past the unsigned 32-bit range.
  for (const std::string& line : {std::string("{\"cmd\":\"sc\xff"
                                              "ene\"}"),
                                  std::string(R"({"cmd":"advance","seconds":1e400})"),
                                  std::string(R"({"cmd":"prefs.set","key":"k","type":"int","value":4294967296})")}) {
    const Json answer = game.RequestLine(line);
    EXPECT_EQ(answer["ok"], false) << line << " " << answer;
    EXPECT_TRUE(answer["error"].is_string()) << line;
  }
  // Cut to 32 bits the value would become 0, so the check is that no key was written at all.
  EXPECT_EQ(Prefs(game).contains("k"), false);
  EXPECT_EQ(game.Request({{"cmd", "scene"}})["scene"], "MainScene");
}

TEST(DriverBlackBox, CallSetsTheLevelAndTheRecordResetStartsAgain) {
  TempDir dir;
  GameProcess game(Args(dir));
  ASSERT_EQ(game.Request({{"cmd", "call"}, {"name", "StatusGold.SetPlayerLevel"}, {"args", {12}}})["ok"], true);
  EXPECT_EQ(Field(game, "StatusGold.playerLevel"), 12);
  const std::string id = game.Request({{"cmd", "call"}, {"name", "StatusGold.GetPlayerId"}})["result"];
  ASSERT_EQ(game.Request({{"cmd", "call"}, {"name", "StatusGold.ResetUserData"}})["ok"], true);
  EXPECT_EQ(Field(game, "StatusGold.playerLevel"), 1);
  EXPECT_NE(game.Request({{"cmd", "call"}, {"name", "StatusGold.GetPlayerId"}})["result"], id);
  const Json key = game.Request({{"cmd", "field"}, {"name", "StatusGold.DataStorageKeys.playerLevel"}});
  EXPECT_EQ(key["value"], "playerLevel");
}

}  // namespace
}  // namespace pelloran::blackbox
