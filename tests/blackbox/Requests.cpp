/*
 * Wraps the automation requests in short calls for the tests. Nearly everything goes through Ask,
 * which records a test failure when an answer is not ok, and then picks the wanted part out of the
 * answer. Component builds on Object, and the text and box state readers build on Component. The
 * box helpers share BoxPath, so the board's naming is kept in one place.
 */
#include "blackbox/Requests.h"

#include <gtest/gtest.h>

namespace pelloran::blackbox {

std::vector<std::string> RunArgs(const TempDir& dir, const std::string& clock, int seed) {
  return {"--data-dir", dir.str(), "--clock", clock, "--seed", std::to_string(seed)};
}

Json Ask(GameProcess& game, const Json& request) {
  const Json answer = game.Request(request);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
  // function that returns one.
  EXPECT_EQ(answer["ok"], true) << request << " -> " << answer;
  return answer;
}

Json Field(GameProcess& game, const std::string& name) {
  return Ask(game, {{"cmd", "field"}, {"name", name}})["value"];
}

void Advance(GameProcess& game, double seconds) { Ask(game, {{"cmd", "advance"}, {"seconds", seconds}}); }

void Tap(GameProcess& game, const std::string& path) { Ask(game, {{"cmd", "tap"}, {"path", path}}); }

std::string Scene(GameProcess& game) { return Ask(game, {{"cmd", "scene"}})["scene"]; }

void Draws(GameProcess& game, const std::vector<double>& values) { Ask(game, {{"cmd", "random"}, {"queue", values}}); }

Json Object(GameProcess& game, const std::string& path) {
  return Ask(game, {{"cmd", "object"}, {"path", path}})["object"];
}

bool Showing(GameProcess& game, const std::string& path) { return Object(game, path)["activeInHierarchy"] == true; }

Json Component(GameProcess& game, const std::string& path, const std::string& type) {
  // The object is kept in a local because the loop refers to a part of it; looping over the part
  // of a temporary would leave that reference dangling.
  const Json object = Object(game, path);
  for (const Json& component : object["components"])
    if (component["type"] == type) return component;
  ADD_FAILURE() << "no " << type << " on " << path;
  // The empty object lets callers go on: looking up a key in it gives null, which TextOf turns
  // into an empty string and BoxState into "missing".
  return Json::object();
}

std::string TextOf(GameProcess& game, const std::string& path) {
  const Json text = Component(game, path, "Text")["text"];
  return text.is_string() ? text.get<std::string>() : std::string();
}

Json Prefs(GameProcess& game) { return Ask(game, {{"cmd", "prefs"}})["prefs"]; }

void SetIntPref(GameProcess& game, const std::string& key, int value) {
  Ask(game, {{"cmd", "prefs.set"}, {"key", key}, {"type", "int"}, {"value", value}});
}

Json Events(GameProcess& game) { return Ask(game, {{"cmd", "events"}})["events"]; }

int SoundsOf(const Json& events, const std::string& clip) {
  int count = 0;
  // The type is compared first, so the clip is looked up only on sound events. A match adds 1,
  // anything else 0.
  for (const Json& event : events) count += event["type"] == "sound" && event["clip"] == clip;
  return count;
}

std::string BoxPath(int id) { return "Game/Board/Box" + std::to_string(id); }

void TapBox(GameProcess& game, int id) { Tap(game, BoxPath(id)); }

void TapBox(GameProcess& game, int id, const std::vector<double>& draws) {
  // The queue has to be filled before the tap, since opening the box uses up the draws.
  Draws(game, draws);
  TapBox(game, id);
}

std::string BoxState(GameProcess& game, int id) {
  const Json state = Component(game, BoxPath(id), "GameBoxBase")["state"];
  return state.is_string() ? state.get<std::string>() : "missing";
}

void EnterGame(GameProcess& game, int id) {
  Tap(game, "MainMenuScreen/Games/Game" + std::to_string(id));
  Advance(game, 1.0);
  // A failed ASSERT leaves only this function; the calling test goes on, though it is marked as
  // failed.
  ASSERT_EQ(Scene(game), "Game" + std::to_string(id) + "Scene");
}

}  // namespace pelloran::blackbox
