// The long-run return of every game with all its features on: coins won per coin spent on paid
// spins, played by the simulator's player (sim/Player.cpp) through the real game scene, as
// docs/games.md measures it on a million spins per game.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <vector>

#include "sim/Player.h"
#include "sim/Results.h"
#include "sim/SimConfig.h"

namespace pelloran::testing {
namespace {

// The band every game's return must stay in.
constexpr double kLowestReturn = 0.88;
constexpr double kHighestReturn = 0.97;
// A 95% interval is this many standard errors either side.
constexpr double kZ95 = 1.96;

// Each game is played by kPlayers rich players of kSpins spins each: the players of the tuning
// run (docs/games.md), only fewer of them, since the length of a player's game matters (a
// player's lucky boxes hold trophies first and nuggets later, and missions pay once a day).
// That is 200,000 paid spins a game, a few seconds. Over that many spins the standard error of
// a game's return, from the spread of its player-minutes, is about 0.010 (0.012 for Volcano
// Stones, whose free openings and lucky boxes spread the most). The tolerance of 0.04 around
// the tuned return is three and a half standard errors of the widest game, so the test does not
// fail by bad luck, and a change of the win amounts or the probabilities that moves a game's
// return by 4 coins in 100 spent is caught. The tuned returns lie in the middle of the band, more than
// four standard errors from either edge.
constexpr int kPlayers = 10;
constexpr int kSpins = 20000;
constexpr int kRichPlayer = 1'000'000'000;
constexpr double kTolerance = 0.04;

struct ReturnCase {
  int game;
  double tuned;                           // the return over 64 players of 20,000 spins (docs/games.md)
  std::vector<const char*> freeOpenings;  // the ways the game's own features open boxes for free
};
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << "game " << c.game; }

class BoardReturnTest : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(BoardReturnTest, EveryFeatureOnTheGameReturnsWhatItWasTunedToAndStaysInTheBand) {
  const ReturnCase& c = GetParam();
  sim::SimConfig config;
  config.games = {c.game};
  config.players = kPlayers;
  config.spins = kSpins;
  config.coins = kRichPlayer;
  config.contentDir = PELLORAN_CONTENT_DIR;
  std::vector<sim::PlayerResult> players;
  for (int player = 0; player < kPlayers; ++player) players.push_back(sim::PlayPlayer(config, c.game, player));
  sim::GameSummary game = sim::Summarise(players).at(0);
  ASSERT_EQ(game.ranDry, 0);
  const double error = (game.high - game.ratio) / kZ95;
  std::printf("Game%d: return %.3f, standard error %.4f over %lld spins\n", c.game, game.ratio, error,
              static_cast<long long>(game.spins));
  EXPECT_NEAR(game.ratio, c.tuned, kTolerance);
  EXPECT_LT(error, kTolerance / 3) << "too few spins to tell";
  EXPECT_GT(game.ratio, kLowestReturn);
  EXPECT_LT(game.ratio, kHighestReturn);
  std::vector<const char*> features{"weapon", "lucky_box", "mission"};
  features.insert(features.end(), c.freeOpenings.begin(), c.freeOpenings.end());
  for (const char* feature : features) EXPECT_GT(game.pays[feature].coins, 0) << feature << " paid nothing";
}

INSTANTIATE_TEST_SUITE_P(SevenGames, BoardReturnTest,
                         ::testing::Values(ReturnCase{1, 0.922, {}}, ReturnCase{2, 0.921, {"bomb_set_off"}},
                                           ReturnCase{3, 0.925, {}}, ReturnCase{4, 0.922, {"hero_and_boosters"}},
                                           ReturnCase{5, 0.920, {"hero_and_boosters"}},
                                           ReturnCase{6, 0.927, {"bomb_set_off", "hero_and_boosters"}},
                                           ReturnCase{7, 0.925, {"hero_and_boosters"}}));

}  // namespace
}  // namespace pelloran::testing
