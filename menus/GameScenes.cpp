/*
 * Records the game screen and, for a recognised name, the game number before asking the engine for
 * the scene.
 */
#include "menus/GameScenes.h"

#include <optional>

#include "account/StatusGold.h"
#include "platform/core/Engine.h"

namespace pelloran {
namespace {

constexpr int kGameCount = 7;

std::optional<StatusGold::SceneLoaded> GameNumberOf(const std::string& sceneName) {
  // The whole name must match: "Game3Scene" gives 3, while "Game8Scene" gives nothing and leaves
  // the stored number alone.
  for (int game = 1; game <= kGameCount; ++game)
    if (sceneName == "Game" + std::to_string(game) + "Scene") return static_cast<StatusGold::SceneLoaded>(game);
  return std::nullopt;
}

}  // namespace

void GameScenes::Enter(const std::string& sceneName) {
  StatusGold::statics.appScreen = StatusGold::AppScreen::Game;
  if (auto game = GameNumberOf(sceneName)) StatusGold::statics.sceneLoaded = *game;
  Engine::Get().LoadScene(sceneName);
}

}  // namespace pelloran
