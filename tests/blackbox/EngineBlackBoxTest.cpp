/*
 * Drives the game binary from outside and checks its automation interface: errors that do not end
 * the process, exact virtual time, scene switches, script files, and a store that outlives a kill
 * and is replaced when damaged. A second process started on the same TempDir sees what the first
 * one stored. The directory is declared before the process, so the process has ended by the time
 * its directory is removed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "blackbox/GameProcess.h"
#include "blackbox/Requests.h"

namespace pelloran::blackbox {
namespace {

// The fixed start moment and seed give a restarted game the same arguments as the first, so only
// the store carries a difference over.
std::vector<std::string> Args(const TempDir& dir) { return RunArgs(dir, "2026-12-23T10:00:00", 7); }

TEST(EngineBlackBox, AnswersEveryRequestAndKeepsGoingAfterBadOnes) {
  TempDir dir;
  GameProcess game(Args(dir));
  EXPECT_EQ(game.Request({{"cmd", "scene"}})["scene"], "MainScene");

  // The list runs from text that is no JSON through wrong types and an unknown command to missing
  // or unusable arguments. One process gets them all, so the requests after the loop show that it
  // still works.
  for (const std::string bad :
       {"not json", "[1,2]", R"({"cmd": 5})", R"({"cmd": "nonsense"})", R"({"cmd": "tap", "path": "No/Such/Object"})",
        R"({"cmd": "advance"})", R"({"cmd": "field", "name": "Nobody.nothing"})",
        R"({"cmd": "clock", "set": "yesterday"})"}) {
    const Json answer = game.RequestLine(bad);
    EXPECT_EQ(answer["ok"], false) << bad;
    EXPECT_TRUE(answer["error"].is_string()) << bad;
  }

  const Json tree = game.Request({{"cmd", "tree"}});
  ASSERT_EQ(tree["ok"], true);
  EXPECT_EQ(tree["tree"]["scene"], "MainScene");
  EXPECT_FALSE(tree["tree"]["roots"].empty());

  const Json found = game.Request({{"cmd", "find"}, {"component", "Canvas"}});
  EXPECT_GE(found["objects"].size(), 2u);
  const Json object = game.Request({{"cmd", "object"}, {"path", "CanvasPopups"}});
  EXPECT_EQ(object["object"]["tag"], "CanvasPopups");

  const Json events = game.Request({{"cmd", "events"}});
  ASSERT_EQ(events["ok"], true);
  // This is the first events request of the run, so nothing has drained the list and the scene
  // load at the start still leads it.
  EXPECT_EQ(events["events"][0]["type"], "scene");
  EXPECT_EQ(events["events"][0]["name"], "MainScene");
  EXPECT_EQ(game.Request({{"cmd", "log"}})["ok"], true);
}

TEST(EngineBlackBox, ClockSetsAndAdvancesExactly) {
  TempDir dir;
  GameProcess game(Args(dir));
  const Json set = game.Request({{"cmd", "clock"}, {"set", "2027-02-28T23:59:59"}});
  ASSERT_EQ(set["ok"], true) << set;
  const Json advanced = game.Request({{"cmd", "advance"}, {"seconds", 1.25}});
  ASSERT_EQ(advanced["ok"], true);
  // One second reaches midnight and 0.25 s remain. 2027 is no leap year, so 28 February is
  // followed by 1 March. The 27 characters are 19 for date and time, the point, and seven
  // decimals.
  EXPECT_EQ(advanced["now"].get<std::string>().substr(0, 27), "2027-03-01T00:00:00.2500000");
}

TEST(EngineBlackBox, SceneSwitchByTapsAndStoreWriteSurvivingARestart) {
  TempDir dir;
  {
    GameProcess game(Args(dir));
    ASSERT_EQ(game.Request({{"cmd", "tap"}, {"path", "MainMenuScreen/Games/Game1"}})["ok"], true);
    // The tap is answered before the new scene is asked for; the clock has to move in between for
    // the switch to take place.
    game.Request({{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(game.Request({{"cmd", "scene"}})["scene"], "Game1Scene");
    ASSERT_EQ(game.Request({{"cmd", "tap"}, {"handler", "HomeButton.HomeClick"}})["ok"], true);
    game.Request({{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(game.Request({{"cmd", "scene"}})["scene"], "MainScene");
    ASSERT_EQ(game.Request({{"cmd", "prefs.set"}, {"key", "note"}, {"type", "string"}, {"value", "kept"}})["ok"], true);
    // SIGKILL leaves the game no time to save on exit, so the value read below must have been
    // stored while it was still running.
    game.Kill();
  }
  GameProcess again(Args(dir));
  const Json prefs = again.Request({{"cmd", "prefs"}});
  EXPECT_EQ(prefs["prefs"]["note"]["value"], "kept");
  EXPECT_EQ(prefs["prefs"]["note"]["type"], "string");
}

TEST(EngineBlackBox, ScriptFileRunsTheSameRequests) {
  TempDir dir;
  const auto script = dir.path() / "requests.jsonl";
  // The stream is a temporary that closes at the end of this statement, so the whole script is on
  // disk before the game starts. The blank line must get no answer, and the request after quit
  // must not run.
  std::ofstream(script) << R"({"cmd": "scene"})"
                        << "\n\n"
                        << R"({"cmd": "advance", "seconds": 2})"
                        << "\n"
                        << R"({"cmd": "quit"})"
                        << "\n"
                        << R"({"cmd": "scene"})"
                        << "\n";
  const std::string command = std::string(PELLORAN_BINARY) + " --headless --script " + script.string() +
                              " --data-dir " + dir.str() + " --clock 2026-12-23T10:00:00 2>/dev/null";
  FILE* out = popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::vector<Json> answers;
  char line[65536];
  while (fgets(line, sizeof line, out)) answers.push_back(Json::parse(line));
  // pclose gives the wait status, which is 0 only when the command exited normally with code 0.
  EXPECT_EQ(pclose(out), 0);
  ASSERT_EQ(answers.size(), 3u) << "the run stops at quit";
  EXPECT_EQ(answers[0]["scene"], "MainScene");
  EXPECT_EQ(answers[1]["now"].get<std::string>().substr(0, 19), "2026-12-23T10:00:02");
}

TEST(EngineBlackBox, CorruptStoreIsMovedAsideAndTheGameStartsAfresh) {
  for (const bool truncated : {false, true}) {
    TempDir dir;
    // The inner scope ends the game before its store is read: the destructor sends quit and waits
    // for the process. In the other case no store exists yet, and the read yields no bytes.
    if (truncated) {
      GameProcess game(Args(dir));
      game.Request({{"cmd", "prefs.set"}, {"key", "k"}, {"type", "int"}, {"value", 1}});
    }
    const auto store = dir.path() / "prefs.db";
    std::ifstream whole(store, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    if (truncated) {
      // Keeps a third and 7 bytes more, so 12288 bytes would become 4103 and the file does not end
      // on a round size.
      bytes.resize(bytes.size() / 3 + 7);
    } else {
      // The constant seed writes the same noise on every run, so a failure can be repeated.
      std::mt19937 noise(99);
      bytes.assign(8192, '\0');
      for (char& b : bytes) b = static_cast<char>(noise());
    }
    std::ofstream(store, std::ios::binary | std::ios::trunc) << bytes;
    // A log left beside the store could still supply the good data, so only the damaged file
    // stays. Removing a file that is not there is no error.
    std::filesystem::remove(dir.path() / "prefs.db-wal");

    GameProcess game(Args(dir));
    EXPECT_EQ(game.Request({{"cmd", "scene"}})["scene"], "MainScene");
    EXPECT_TRUE(game.Request({{"cmd", "prefs.set"}, {"key", "after"}, {"type", "int"}, {"value", 2}})["ok"]);
    int asideFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      if (entry.path().filename().string().find("corrupt") != std::string::npos) ++asideFiles;
    EXPECT_GE(asideFiles, 1) << (truncated ? "truncated" : "random bytes");
    EXPECT_NE(game.Stderr().find("corrupt"), std::string::npos) << game.Stderr();
  }
}

}  // namespace
}  // namespace pelloran::blackbox
