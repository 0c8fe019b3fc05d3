#pragma once
#include <array>
#include <string>

#include "board/BoardConstants.h"
#include "board/GameBoxBase.h"
#include "board/GameWrapper.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {

// What a test board is made of; the defaults give a plain board whose four
// prize symbols each own a tenth of the draw.
struct BoardConfig {
  int gameId = 1;
  std::array<float, 4> itemProbability{0.1f, 0.1f, 0.1f, 0.1f};
  float bombProbability = 0.05f;
  float specialProbability = 0.05f;
  std::array<int, 5> winAmount{1000, 2000, 10000, 12000, 11000};
  bool enableBomb = false;
  bool enableSideCharacter = false;
  // The character's cheer draws random values of its own: off, so queued values reach the board.
  bool enableCharacter = false;
  bool enablePowerUpBar = false;
  bool enablePowerUpBar2 = false;
  int specialItemCount = 3;
  // The slots, the hero and the mummy with its track, as the game's prefabs build them.
  bool withSlots = false;
  bool withPirate = false;
  bool withMummy = false;
  // The id of a box built without an audio source, or -1.
  int silentBox = -1;
};

// Draw values that land in each range of the default configuration.
struct DrawOf {
  static constexpr double kLevel1 = 0.05, kLevel2 = 0.15, kLevel3 = 0.25, kLevel4 = 0.35;
  static constexpr double kBomb = 0.42, kSpecial = 0.47, kNothing = 0.9;
};

// A freshly loaded player (30000 coins, level 1) in front of a board built
// from the game's box prefab, with every box registered and closed.
class BoardFixture : public EngineFixture {
 protected:
  void SetUp() override;

  static constexpr double kFrame = 1.0 / 60.0;

  // Builds the board and runs until its boxes have entered the registry.
  void BuildBoard(const BoardConfig& config = {});
  // The board root without running any frame: boxes are created but not started.
  GameObject& CreateBoard(const BoardConfig& config);

  static GameBoxBase& Box(int id);
  static GameObject& Label(const char* name);
  // A paid tap on the box whose draw is v.
  void TapBox(int id, double v);
  // Puts a prize on a box directly, as if it had been opened earlier.
  static void ShowPrize(int id, int level);
  // Enters game N from the main menu, as a player does, and waits for its boxes.
  void EnterGame(int game);

  GameObject* board_ = nullptr;

 private:
  static void AddBox(GameObject& root, int id, bool withSound);
  static void AddSlots(GameObject& root, GameWrapper& wrapper);
  static void AddPirate(GameObject& root);
  static void AddMummy(GameObject& root, GameWrapper& wrapper);
};

}  // namespace pelloran::testing
