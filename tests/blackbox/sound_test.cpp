// What a player hears, through the real game: each tap or moment and the sounds it plays
// (the sound events of the driver), with sound switched off, the music across all seven
// games and the coin counter's tick while it counts up a win.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blackbox/GameProcess.h"

namespace pelloran::blackbox {
namespace {

constexpr const char* kMusic = "GameMusic";

Json TapAt(const std::string& path) { return {{"cmd", "tap"}, {"path", path}}; }
Json TapBound(const std::string& handler) { return {{"cmd", "tap"}, {"handler", handler}}; }
Json Advance(double seconds) { return {{"cmd", "advance"}, {"seconds", seconds}}; }
Json Call(const std::string& name, const Json& args = Json::array()) {
  return {{"cmd", "call"}, {"name", name}, {"args", args}};
}
Json Draws(const std::vector<double>& values) { return {{"cmd", "random"}, {"queue", values}}; }
Json TapBox(int id) { return TapAt("Game/Board/Box" + std::to_string(id)); }

// Game 1 draws prize level 1 below 0.18, level 2 below 0.29, level 3 below 0.33 and nothing
// from 0.363 up; a set of level 1 pays 300 (3 spins), of level 2 500 (5), a pair of level 3 1510.
const std::vector<Json> kToGame1{TapAt("MainMenuScreen/Games/Game1"), Advance(1.0)};
std::vector<Json> Then(std::vector<Json> first, const std::vector<Json>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

struct SoundCase {
  const char* name;
  std::vector<Json> setup;   // what brings the game to the moment
  std::vector<Json> action;  // the tap or moment whose sounds are heard
  std::vector<std::string> heard;
};
void PrintTo(const SoundCase& c, std::ostream* out) { *out << c.name; }

class SoundBlackBox : public ::testing::Test {
 protected:
  std::vector<std::string> Args() const {
    return {"--data-dir", dir_.str(), "--clock", "2026-03-14T09:30:00", "--seed", "3"};
  }
  static Json Ask(GameProcess& game, const Json& request) {
    const Json answer = game.Request(request);
    EXPECT_EQ(answer["ok"], true) << request << " -> " << answer;
    return answer;
  }
  static void Run(GameProcess& game, const std::vector<Json>& requests) {
    for (const Json& request : requests) Ask(game, request);
  }
  // The effect clips played since the last call, in order; the music and the counter's tick
  // (which follows every gain of coins) are checked on their own.
  // With a volume given, every one of them must have played at it.
  static std::vector<std::string> Heard(GameProcess& game, double volume = -1) {
    std::vector<std::string> clips;
    const Json events = Ask(game, {{"cmd", "events"}})["events"];
    for (const Json& e : events) {
      if (e["type"] != "sound" || e["clip"] == "music_loop" || e["clip"] == "coin_tick") continue;
      clips.push_back(e["clip"]);
      if (volume >= 0) {
        EXPECT_NEAR(e["volume"].get<double>(), volume, 1e-6) << e;
      }
    }
    return clips;
  }
  static Json Source(GameProcess& game, const std::string& path) {
    const Json object = Ask(game, {{"cmd", "object"}, {"path", path}})["object"];
    for (const Json& c : object["components"])
      if (c["type"] == "AudioSource") return c;
    ADD_FAILURE() << "no AudioSource on " << path;
    return Json::object();
  }
  static void SwitchSound(GameProcess& game) {
    Run(game, {Call("PopupSettings.OpenPopup"), TapAt("CanvasPopups/PopupSettings/Panel/Sound/VolumeButton"),
               TapAt("CanvasPopups/PopupSettings/Panel/Close"), Advance(0.1)});
  }

  TempDir dir_;
};

class SoundOfEachMoment : public SoundBlackBox, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundOfEachMoment, PlaysItsSoundOnceAtTheEffectsVolume) {
  GameProcess game(Args());
  Run(game,
      {Advance(0.1), {{"cmd", "prefs.set"}, {"key", "SETTINGS_VOLUME_EFFECTS"}, {"type", "float"}, {"value", 0.6}}});
  Run(game, GetParam().setup);
  Heard(game);
  Run(game, GetParam().action);
  EXPECT_EQ(Heard(game, 0.6), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Sound, SoundOfEachMoment,
    ::testing::Values(
        SoundCase{"GameTile", {}, {TapAt("MainMenuScreen/Games/Game1"), Advance(0.1)}, {"button_tap"}},
        SoundCase{"LockedGameTile", {}, {TapAt("MainMenuScreen/Games/Game7"), Advance(0.1)}, {"lock"}},
        SoundCase{"HomeButton", kToGame1, {TapAt("Game/HomeButton"), Advance(1.0)}, {"button_tap"}},
        SoundCase{"PopupClose",
                  {Call("PopupSettings.OpenPopup")},
                  {TapAt("CanvasPopups/PopupSettings/Panel/Close")},
                  {"button_tap"}},
        SoundCase{"EmptyBox", kToGame1, {Draws({0.9}), TapBox(0), Advance(0.5)}, {"box_open", "miss"}},
        SoundCase{"SmallWin",
                  Then(kToGame1, {Draws({0.05, 0.05}), TapBox(0), TapBox(1)}),
                  {Draws({0.05, 0.99}), TapBox(2)},
                  {"box_open", "win_small"}},
        SoundCase{"MediumWin",
                  Then(kToGame1, {Draws({0.2, 0.2}), TapBox(0), TapBox(1)}),
                  {Draws({0.2, 0.99}), TapBox(2)},
                  {"box_open", "win_medium"}},
        SoundCase{
            "BigWin", Then(kToGame1, {Draws({0.30}), TapBox(0)}), {Draws({0.30}), TapBox(1)}, {"box_open", "win_big"}},
        SoundCase{"SpinWithoutCoins",
                  Then(kToGame1, {Call("StatusGold.SetCoinCount", {0}), Advance(1.0)}),
                  {TapBound("ButtonPlay.OnTap"), Advance(0.1)},
                  {"notice"}},
        SoundCase{"WeaponNotReady", kToGame1, {TapAt("CanvasMainMenu/WeaponIcon"), Advance(0.1)}, {"notice"}},
        SoundCase{"Purchase",
                  {TapAt("CanvasMainMenu/MenuButtons/Shop"), Advance(0.1)},
                  {TapAt("CanvasPopups/Shop/Panel/Pack1/Buy"), Advance(0.05)},
                  {"coin_tap", "purchase"}},
        SoundCase{"SpinButton", kToGame1, {Draws({0.5, 0.9}), TapBound("ButtonPlay.OnTap")}, {"box_open"}},
        SoundCase{"NoticeDismissed",
                  Then(kToGame1, {TapAt("CanvasMainMenu/WeaponIcon")}),
                  {TapAt("CanvasPopups/QuickInfo")},
                  {"button_tap"}},
        SoundCase{"MissionsButton", {}, {TapAt("CanvasMainMenu/MenuButtons/Missions"), Advance(0.1)}, {"button_tap"}},
        SoundCase{"ShopClose",
                  {TapAt("CanvasMainMenu/MenuButtons/Shop")},
                  {TapAt("CanvasPopups/Shop/Panel/Close")},
                  {"button_tap"}},
        SoundCase{"LuckyBox", {}, {Call("LuckyBox.ShowPopup"), Advance(0.1)}, {"lucky_box"}},
        SoundCase{"LevelUp", {}, {Call("StatusGold.IncreasePlayerXpCount", {2000}), Advance(2.1)}, {"level_up"}}),
    [](const auto& c) { return std::string(c.param.name); });

// With sound switched off a whole round is silent: taps, an empty box, a win, its counting,
// a notice and the way home; switching it on answers with a tap and brings the music back.
TEST_F(SoundBlackBox, WithSoundOffNothingIsHeardUntilItIsSwitchedOn) {
  GameProcess game(Args());
  Run(game, {Advance(0.1)});
  SwitchSound(game);
  Ask(game, {{"cmd", "events"}});
  Run(game,
      Then(kToGame1, {Draws({0.9}), TapBox(0), Advance(0.5), Draws({0.30}), TapBox(1), Draws({0.30}), TapBox(2),
                      Advance(4.0), TapAt("CanvasMainMenu/WeaponIcon"), Advance(0.1), TapAt("CanvasPopups/QuickInfo"),
                      TapAt("Game/HomeButton"), Advance(1.0), TapAt("MainMenuScreen/Games/Game7"), Advance(0.1)}));
  EXPECT_EQ(Ask(game, {{"cmd", "prefs"}})["prefs"]["playerSpinCount"]["value"], 3) << "the boxes did open";
  const Json silent = Ask(game, {{"cmd", "events"}})["events"];
  for (const Json& e : silent) EXPECT_NE(e["type"], "sound") << e;
  EXPECT_EQ(Source(game, kMusic)["isPlaying"], false);

  SwitchSound(game);
  const Json events = Ask(game, {{"cmd", "events"}})["events"];
  std::vector<std::string> clips;
  for (const Json& e : events)
    if (e["type"] == "sound" && e["clip"] != "coin_tick") clips.push_back(e["clip"]);
  EXPECT_EQ(clips, (std::vector<std::string>{"music_loop", "tap", "button_tap"}));
  EXPECT_EQ(Source(game, kMusic)["isPlaying"], true);
}

// The one music player outlives every scene: it is neither restarted nor doubled by the
// seven games and the returns home, and it keeps the music volume the player set.
TEST_F(SoundBlackBox, TheMusicPlaysOnThroughEveryGameAtTheMusicVolume) {
  GameProcess game(Args());
  Run(game, {Advance(0.1),
             Call("StatusGold.SetPlayerLevel", {60}),
             Call("PopupSettings.OpenPopup"),
             {{"cmd", "slide"}, {"path", "CanvasPopups/PopupSettings/Panel/Music/Slider"}, {"value", 0.25}},
             TapAt("CanvasPopups/PopupSettings/Panel/Close"),
             Advance(0.1)});
  ASSERT_EQ(Source(game, kMusic)["isPlaying"], true);
  const int plays = Source(game, kMusic)["playCount"];
  for (int id = 1; id <= 7; ++id) {
    const std::string scene = "Game" + std::to_string(id) + "Scene";
    Run(game, {TapAt("MainMenuScreen/Games/Game" + std::to_string(id)), Advance(1.0)});
    ASSERT_EQ(Ask(game, {{"cmd", "scene"}})["scene"], scene);
    const Json music = Source(game, kMusic);
    EXPECT_EQ(music["isPlaying"], true) << scene;
    EXPECT_EQ(music["playCount"], plays) << scene << ": the music started again";
    EXPECT_NEAR(music["volume"].get<double>(), 0.25, 1e-6) << scene;
    Run(game, {TapAt("Game/HomeButton"), Advance(1.0)});
    EXPECT_EQ(Ask(game, {{"cmd", "find"}, {"component", "GameMusic"}})["objects"].size(), 1u) << "after " << scene;
  }
  EXPECT_EQ(Source(game, kMusic)["isPlaying"], true);
}

// A win's coins count up after the board's delay: the counter ticks while they do, never
// during the delay, never twice within 0.08 s, and falls silent once the balance is reached.
TEST_F(SoundBlackBox, TheCounterTicksWhileItCountsUpAWinAtMostEveryEightyMilliseconds) {
  GameProcess game(Args());
  Run(game, Then(kToGame1, {Draws({0.30}), TapBox(0), Draws({0.30}), TapBox(1)}));
  Ask(game, {{"cmd", "events"}});
  const int target = Ask(game, {{"cmd", "field"}, {"name", "StatusGold.coinTargetCount"}})["value"];
  std::vector<int> tickSteps;  // the fixed step of each tick
  int risingSteps = 0;
  int shown = Ask(game, {{"cmd", "field"}, {"name", "StatusGold.coinCount"}})["value"];
  int reachedAt = -1;
  int step = 0;
  while (step < 200) {  // 10 ms at a time: at most one fixed step each, so a tick's step is exact
    step += Ask(game, Advance(0.01))["fixedSteps"].get<int>();
    const Json events = Ask(game, {{"cmd", "events"}})["events"];
    for (const Json& e : events)
      if (e["type"] == "sound" && e["clip"] == "coin_tick") tickSteps.push_back(step);
    const int now = Ask(game, {{"cmd", "field"}, {"name", "StatusGold.coinCount"}})["value"];
    if (now > shown) ++risingSteps;
    if (now == target && reachedAt < 0) reachedAt = step;
    shown = now;
  }
  ASSERT_GE(reachedAt, 0) << "the counter never reached the balance";
  ASSERT_GE(tickSteps.size(), 5u);
  EXPECT_LT(tickSteps.size(), static_cast<std::size_t>(risingSteps)) << "one tick per step is no throttle";
  EXPECT_GE(tickSteps.front(), 1.7 / 0.02) << "a tick during the delay before counting";
  EXPECT_LE(tickSteps.back(), reachedAt + 1) << "a tick after the counter stopped";
  for (std::size_t i = 1; i < tickSteps.size(); ++i)
    EXPECT_GE(tickSteps[i] - tickSteps[i - 1], 4) << "ticks at steps " << tickSteps[i - 1] << " and " << tickSteps[i];
}

}  // namespace
}  // namespace pelloran::blackbox
