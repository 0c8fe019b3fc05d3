/*
 * Plays the real game in this process, without drawing and on a virtual clock, and records where a
 * player's coins come from. GameInProcess sets up a fresh game, Tapper chooses the tap of each
 * step, and PlayPlayer repeats tap, routine steps and frames until the tries or the coins run out.
 * Coins are measured as differences of the balance around each action. Engine, store, clock and
 * random source are process-wide, so one process plays one player at a time.
 */
#include "sim/Player.h"

#include <memory>
#include <stdexcept>

#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "board/GameBoxBase.h"
#include "board/GameWrapper.h"
#include "menus/GameScenes.h"
#include "platform/core/Calls.h"
#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"
#include "platform/core/Events.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

namespace pelloran::sim {
namespace {

constexpr int64_t kSpinsPerReport = 500;
constexpr int kSecondsPerMinute = 60;

void Load(const std::string& scene) {
  std::string error;
  if (!Engine::Get().LoadSceneNow(scene, &error)) throw std::runtime_error("scene " + scene + ": " + error);
}

}  // namespace

GameInProcess::GameInProcess(const std::string& contentDir, uint64_t seed)
    : store_(std::make_unique<PrefsStore>()),
      clock_(std::make_unique<VirtualClock>(DateTime::FromParts(2026, 3, 14, 9, 30, 0))) {
  Engine::Reset();
  Engine::Get().SetDrawing(false);
  Log::SetEcho(false);
  // The store must be in place before the sound setting below is written, or that would not reach
  // this player's store.
  Prefs::Use(store_.get());
  Time::Use(clock_.get());
  Random::ClearQueue();
  Random::Seed(seed);
  ClassState::ResetAll();
  // Nobody listens: the board stays silent, as it does for a player who turned the sound off.
  Prefs::SetInt(StorageKeys::kVolumeOnOff, 0);
  Engine::Get().SetContentDirectory(contentDir);
}

GameInProcess::~GameInProcess() {
  // The destructor's body runs before the members are destroyed: the engine goes first, then the
  // store and the clock are detached while both still exist.
  Engine::Reset();
  Prefs::Use(nullptr);
  Time::Use(nullptr);
  Log::TakeLines();
  PlatformEvents::Take();
}

void GameInProcess::EnterGame(int game, std::optional<int> coins) {
  Load("MainScene");
  Run(DateTime::kTicksPerSecond / 2, 30);
  // Set once the main scene has run and before the game scene is entered; without a value the
  // balance stays as the game set it.
  if (coins) StatusGold::SetCoinCount(*coins);
  GameScenes::Enter("Game" + std::to_string(game) + "Scene");
  Run(DateTime::kTicksPerSecond, 60);
}

void GameInProcess::Run(int64_t ticks, int frames) {
  for (int i = 0; i < frames; ++i) {
    // The remainder is spread over the first frames so that no tick is lost: 10 ticks in 4 frames
    // give 3, 3, 2 and 2.
    const int64_t frame = ticks / frames + (i < ticks % frames ? 1 : 0);
    clock_->Advance(frame);
    Engine::Get().Frame(frame);
  }
}

namespace {

// Which rule a win of this size paid, at the player's level; "other" for what no single rule pays.
std::string RuleOf(int64_t won) {
  const auto& s = GameWrapper::statics;
  const std::pair<const char*, int> rules[] = {{"set_of_level1", s.winAmount1Static},
                                               {"set_of_level2", s.winAmount2Static},
                                               {"pair_of_level3", s.winAmount3Static},
                                               {"pair_of_level4", s.winAmount4Static},
                                               {"mixed_pair", s.winAmount5Static}};
  // When two rules pay the same amount, the earlier one in the list gets the win.
  for (const auto& [name, amount] : rules)
    if (won == LevelScaled(amount)) return name;
  return "other";
}

struct LiveStep {
  const PolicyStep* step;
  const Calls::Entry* entry;
};

// The steps whose operations the game registers, looked up once per player.
std::vector<LiveStep> FindLiveSteps() {
  std::vector<LiveStep> live;
  for (const PolicyStep& step : PolicySteps())
    if (const Calls::Entry* entry = Calls::Find(step.operation)) live.push_back({&step, entry});
  return live;
}

// Coins the balance gained while the action ran. A level-up on the way pays its bonus, which
// goes to its own line, so that each way of winning keeps only what it paid itself.
template <class Action>
int64_t BookCoinsOf(PlayerResult& result, Action&& action) {
  const int64_t before = StatusGold::GetCoinTargetCount();
  const int level = StatusGold::GetPlayerLevel();
  action();
  int64_t gained = StatusGold::GetCoinTargetCount() - before;
  // Example: the balance goes from 100 to 650 with one level-up that pays 500. The 500 go to
  // level_up_bonus and the action keeps 50.
  if (const int levels = StatusGold::GetPlayerLevel() - level; levels > 0) {
    const int64_t bonus = int64_t{levels} * StatusGold::statics.levelUpBonusAmonut;
    Tally& tally = result.pays["level_up_bonus"];
    tally.times += levels, tally.coins += bonus;
    gained -= bonus;
  }
  return gained;
}

void Book(PlayerResult& result, const std::string& label, int64_t coins) {
  Tally& tally = result.pays[label];
  ++tally.times;
  tally.coins += coins;
}

void RunPolicySteps(const std::vector<LiveStep>& steps, PlayerResult& result) {
  static const Calls::Json kNoArguments = Calls::Json::array();
  for (const LiveStep& live : steps) {
    bool acted = false;
    const int64_t coins = BookCoinsOf(result, [&] {
      const Calls::Json done = live.entry->invoke(live.step->operation, kNoArguments);
      // A step counts only when its operation answers true; it is then booked even if it brought
      // no coins.
      acted = done.is_boolean() && done.get<bool>();
    });
    if (acted) Book(result, live.step->label, coins);
  }
}

}  // namespace

// Looks the button up in the current scene, so a Tapper has to be made after EnterGame.
Tapper::Tapper(Policy policy) : policy_(policy), spin_(Engine::Get().FindByPath("Game/Spin")) {
  if (!spin_) throw std::runtime_error("the game scene has no Game/Spin button");
}

void Tapper::Tap() {
  if (policy_ == Policy::SpinButton) {
    Engine::Get().Tap(*spin_);
    return;
  }
  const int id = GameWrapper::FindRandBoxBox(next_);
  if (id < 0) return;
  // The next search is given the box after this one, going back to 0 after the last.
  next_ = (id + 1) % GameWrapper::kBoxCount;
  Engine::Get().Tap(GameWrapper::Box(id)->gameObject());
}

bool Tapper::SetOffWaitingBomb() {
  GameBoxBase* waiting = nullptr;
  GameWrapper::ForEachBox([&waiting](GameBoxBase& box) {
    // ForEachBox is not stopped early, so the check on waiting keeps the first match.
    if (!waiting && box.state == GameBoxBase::State::OpenedBombWaiting) waiting = &box;
  });
  if (!waiting) return false;
  Engine::Get().Tap(waiting->gameObject());
  return true;
}

const std::vector<PolicyStep>& PolicySteps() {
  static const std::vector<PolicyStep> steps = {
      {"weapon", "GameWrapper.UseChargedWeapon"},
      {"lucky_box", "LuckyBox.CollectWhenReady"},
      {"mission", "MissionPopupWrapper.CollectCompletedMissions"},
  };
  return steps;
}

std::vector<std::string> LivePolicySteps() {
  std::vector<std::string> labels;
  for (const LiveStep& live : FindLiveSteps()) labels.emplace_back(live.step->label);
  return labels;
}

PlayerResult PlayPlayer(const SimConfig& config, int game, int player, const std::function<void(int64_t)>& onSpins) {
  GameInProcess app(config.contentDir, PlayerSeed(config.seed, game, player));
  const auto spinTicks = static_cast<int64_t>(config.spinSeconds * DateTime::kTicksPerSecond);
  app.EnterGame(game, config.coins);
  Tapper tapper(config.policy);
  const std::vector<LiveStep> steps = FindLiveSteps();

  PlayerResult result;
  result.game = game;
  result.player = player;
  MinuteRow minute{1};
  const int64_t tries = config.SpinsPerPlayer();
  int64_t reported = 0;
  for (int64_t i = 0; i < tries; ++i) {
    const int64_t before = StatusGold::GetCoinTargetCount();
    const int paidBefore = StatusGold::GetSpinCount();
    // GetSpinCost gives the cost as a negative change of the balance; here it becomes a positive
    // price.
    const int cost = -StatusGold::GetSpinCost();
    if (before < cost) {
      // With 3 seconds a spin, a player who cannot pay at i = 40 ran dry after 120 seconds.
      result.drySeconds = static_cast<double>(i) * config.spinSeconds;
      break;
    }
    // One tap a step: a waiting bomb first, else a spin; then the routine's steps, then the
    // frames, in which the hero's runs and the boosters open boxes of their own.
    bool bomb = false;
    const int64_t tapped = BookCoinsOf(result, [&] {
      bomb = Tapper::SetOffWaitingBomb();
      if (!bomb) tapper.Tap();
    });
    // The spin counter tells whether the tap was paid for, as the balance alone cannot: a win may
    // hide the price.
    const bool paid = StatusGold::GetSpinCount() > paidBefore;
    const int64_t spent = paid ? cost : 0;
    if (bomb)
      Book(result, "bomb_set_off", tapped);
    else if (tapped + spent > 0)
      Book(result, RuleOf(tapped + spent), tapped + spent);
    RunPolicySteps(steps, result);
    const int64_t between = BookCoinsOf(result, [&] { app.Run(spinTicks, config.framesPerSpin); });
    if (between > 0) Book(result, "hero_and_boosters", between);
    // Covers the whole step, including routine steps, frames and level-up bonuses.
    const int64_t won = StatusGold::GetCoinTargetCount() - before + spent;
    minute.spins += paid, minute.spent += spent, minute.returned += won;
    const double elapsed = static_cast<double>(i + 1) * config.spinSeconds;
    // At 3 seconds a spin the first row closes with the 20th try, at 60 seconds; the last try
    // closes a row even in mid-minute.
    if (elapsed >= minute.minute * kSecondsPerMinute || i + 1 == tries) {
      minute.balance = StatusGold::GetCoinTargetCount();
      minute.level = StatusGold::GetPlayerLevel();
      result.minutes.push_back(minute);
      minute = MinuteRow{minute.minute + 1};
    }
    if (onSpins && i + 1 - reported >= kSpinsPerReport) {
      onSpins(i + 1 - reported);
      reported = i + 1;
    }
  }
  // Keeps the unfinished minute of a player who ran dry. After a full run the last row is already
  // stored and the new one is empty, so nothing is added twice.
  if (minute.spins > 0 || minute.returned > 0) {
    minute.balance = StatusGold::GetCoinTargetCount();
    minute.level = StatusGold::GetPlayerLevel();
    result.minutes.push_back(minute);
  }
  // The reports add up to all tries, even after an early stop: 1200 tries report 500, 500 and 200.
  if (onSpins && tries > reported) onSpins(tries - reported);
  for (const auto& m : result.minutes) result.spins += m.spins, result.spent += m.spent, result.returned += m.returned;
  result.level = StatusGold::GetPlayerLevel();
  return result;
}

}  // namespace pelloran::sim
