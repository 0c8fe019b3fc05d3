#pragma once
#include <string>
#include <vector>

#include "blackbox/GameProcess.h"

// The small requests a black-box test makes again and again, each checked to be answered.
namespace pelloran::blackbox {

// The arguments of a run on the store in the directory, started at the clock's moment with the seed.
std::vector<std::string> RunArgs(const TempDir& dir, const std::string& clock, int seed);

// Sends the request; an answer that is not ok fails the test (and is still returned).
Json Ask(GameProcess& game, const Json& request);
// A class-wide field, "Class.field".
Json Field(GameProcess& game, const std::string& name);
void Advance(GameProcess& game, double seconds);
void Tap(GameProcess& game, const std::string& path);
std::string Scene(GameProcess& game);
// The next random values the game draws, in order.
void Draws(GameProcess& game, const std::vector<double>& values);

Json Object(GameProcess& game, const std::string& path);
// Whether the object at the path is active in the hierarchy (a popup showing).
bool Showing(GameProcess& game, const std::string& path);
// The first component of that type on the object; a missing one fails the test.
Json Component(GameProcess& game, const std::string& path, const std::string& type);
std::string TextOf(GameProcess& game, const std::string& path);

// The whole store, key by key: {"key": {"type": ..., "value": ...}}.
Json Prefs(GameProcess& game);
void SetIntPref(GameProcess& game, const std::string& key, int value);

// What happened since the last call (sounds, scene loads, shares ...), and the count of one clip's sounds in it.
Json Events(GameProcess& game);
int SoundsOf(const Json& events, const std::string& clip);

// The boxes of the loaded board, "Game/Board/Box<id>".
std::string BoxPath(int id);
void TapBox(GameProcess& game, int id);
// Queues the draws, then taps the box.
void TapBox(GameProcess& game, int id, const std::vector<double>& draws);
std::string BoxState(GameProcess& game, int id);
// Taps the game's button on the main menu and waits until its scene is loaded.
void EnterGame(GameProcess& game, int id);

}  // namespace pelloran::blackbox
