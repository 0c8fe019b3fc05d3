#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/Results.h"
#include "sim/SimConfig.h"

namespace pelloran {
class GameObject;
class PrefsStore;
class VirtualClock;
}  // namespace pelloran

namespace pelloran::sim {

// The services of a fresh app in this process, for the life of one player: an empty store in
// memory, the virtual clock, a seeded random generator, every class at its initial values.
class GameInProcess {
 public:
  GameInProcess(const std::string& contentDir, uint64_t seed);
  ~GameInProcess();
  GameInProcess(const GameInProcess&) = delete;
  GameInProcess& operator=(const GameInProcess&) = delete;

  // The main scene, then the game's scene as its menu button enters it, with its boxes ready.
  void EnterGame(int game, std::optional<int> coins = std::nullopt);
  // Advances the clock by ticks in that many equal engine frames.
  void Run(int64_t ticks, int frames);

 private:
  std::unique_ptr<PrefsStore> store_;
  std::unique_ptr<VirtualClock> clock_;
};

// Taps the spin button, or the next closed box after the last one tapped.
class Tapper {
 public:
  explicit Tapper(Policy policy);
  void Tap();
  // A bomb waits on the board until it is tapped; true when there was one to set off.
  static bool SetOffWaitingBomb();

 private:
  Policy policy_;
  GameObject* spin_;
  int next_ = 0;
};

// Steps of the player's routine that reach a game feature through its callable operation
// (platform/core/Calls.h); the step runs after every spin once the game registers the name.
struct PolicyStep {
  const char* label;      // the column name in pays.csv when the step paid
  const char* operation;  // "Class.Operation", called without arguments; true when it acted
};
const std::vector<PolicyStep>& PolicySteps();
// The steps whose operation the game registers today.
std::vector<std::string> LivePolicySteps();

// Plays one fresh player through the real game in this process: a store in memory, the
// virtual clock, the main scene and then the game's scene, the same components and rules as
// the window, nothing drawn and no sound. onSpins hears of spins as they are tried.
PlayerResult PlayPlayer(const SimConfig& config, int game, int player,
                        const std::function<void(int64_t spins)>& onSpins = {});

}  // namespace pelloran::sim
