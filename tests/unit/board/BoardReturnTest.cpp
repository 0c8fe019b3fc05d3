// The long-run return of every game: coins won per coin spent on paid spins,
// measured through the real board of each game scene and compared with the
// figure that the probabilities and win amounts give (docs/games.md).
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "board/GameBoxBase.h"
#include "board/GameWrapper.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

// Per paid spin: every third level-1 or level-2 prize completes a set; level-3 and
// level-4 prizes pay in pairs, a pair of equals or a mixed pair.
double ComputedReturn() {
  const auto& s = GameWrapper::statics;
  const double p1 = s.item1ProbabilityStatic, p2 = s.item2ProbabilityStatic;
  const double p3 = s.item3ProbabilityStatic, p4 = s.item4ProbabilityStatic;
  const double high = p3 + p4, a = p3 / high, b = p4 / high;
  const double perSpin =
      p1 * s.winAmount1Static / 3 + p2 * s.winAmount2Static / 3 +
      high / 2 * (a * a * s.winAmount3Static + b * b * s.winAmount4Static + 2 * a * b * s.winAmount5Static);
  return perSpin / 100.0;
}

class BoardReturnTest : public EngineFixture, public ::testing::WithParamInterface<int> {
 protected:
  void EnterGame(int game) {
    // The game scene needs the main menu canvas; a bare one keeps the frames cheap.
    Engine::Get().DontDestroyOnLoad(Engine::Get().CreateObject("CanvasMainMenu"));
    LoadScene("Game" + std::to_string(game) + "Scene");
    // Only the paid spins and the sets: boosters that open boxes for free, and the mummy, are
    // off, and so is the hero, whose cheers draw random values of their own.
    auto& s = GameWrapper::statics;
    s.EnableBombStatic = s.EnableSideCharacterStatic = s.EnableProgressAreaStatic = false;
    s.EnablePowerUpBarStatic = s.EnablePowerUpBarStatic2 = s.EnableCharacterStatic = false;
    Prefs::SetInt(StorageKeys::kVolumeOnOff, 0);
    // A rich level-1 player who never levels up: experience then sums every coin won.
    StatusGold::LoadUserData();
    StatusGold::SetCoinCount(1'000'000'000);
    StatusGold::statics.playerXpCountTrashold = INT_MAX;
    Advance(0.6);
  }
};

TEST_P(BoardReturnTest, MeasuredReturnMatchesTheComputedOneAndStaysBelowOne) {
  const int game = GetParam();
  EnterGame(game);
  GameObject* spin = Engine::Get().FindByPath("Game/Spin");
  ASSERT_NE(spin, nullptr);
  constexpr int kSpins = 40000;
  // A spin every quarter second; between spins only the boxes' own steps run, which is
  // all that moves coins, so that many spins stay cheap.
  constexpr int64_t kQuarterSecond = DateTime::kTicksPerSecond / 4;
  for (int i = 0; i < kSpins; ++i) {
    Engine::Get().Tap(*spin);
    clock_->Advance(kQuarterSecond);
    for (int id = 0; id < GameWrapper::kBoxCount; ++id) GameWrapper::Box(id)->Update(0.25f);
  }
  const int spins = StatusGold::GetSpinCount();
  ASSERT_GT(spins, kSpins * 9 / 10) << "the board filled up";
  const double measured = static_cast<double>(StatusGold::GetPlayerXpCount()) / (spins * 100.0);
  const double computed = ComputedReturn();
  std::printf("Game%d: computed %.3f, measured %.3f over %d spins\n", game, computed, measured, spins);
  EXPECT_NEAR(measured, computed, 0.05);
  EXPECT_LT(computed, 1.0);
}

INSTANTIATE_TEST_SUITE_P(SevenGames, BoardReturnTest, ::testing::Range(1, 8));

}  // namespace
}  // namespace pelloran::testing
