// The simulator: players replay exactly from their seed, sharded runs merge into the results of
// one process, the records survive the trip through a shard's file, the tables have their shape,
// and the plots' small files say what the tables say.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "sim/Gnuplot.h"
#include "sim/Player.h"
#include "sim/Plots.h"
#include "sim/Results.h"
#include "sim/Shards.h"
#include "sim/SimConfig.h"

namespace pelloran::testing {
namespace {

using namespace pelloran::sim;

// Two games of three players give six results. The output directory carries the process id and the
// test's name, so tests running side by side do not write into each other's files. It must be
// called while a test is running, as otherwise there is no current test to name; the fixture's
// member initialiser meets that.
SimConfig SmallRun() {
  SimConfig config;
  config.games = {1, 4};
  config.players = 3;
  config.spins = 240;
  config.seed = 99;
  config.contentDir = PELLORAN_CONTENT_DIR;
  config.outDir =
      (std::filesystem::temp_directory_path() / ("pelloran-sim-test-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name()))
          .string();
  return config;
}

// A file that cannot be opened gives no lines, which the callers notice as a wrong count. Blank
// lines are kept as empty strings, and Blocks depends on that.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Commas plus one, so it holds only for tables whose cells contain no commas themselves.
size_t Columns(const std::string& line) { return static_cast<size_t>(std::count(line.begin(), line.end(), ',')) + 1; }

class SimulatorTest : public ::testing::Test {
 protected:
  // Removing a directory that was never made is no error, so tests that write nothing need no
  // special case.
  void TearDown() override { std::filesystem::remove_all(config_.outDir); }
  SimConfig config_ = SmallRun();
};

TEST_F(SimulatorTest, APlayerReplaysExactlyFromTheSeedAndAnotherSeedPlaysOtherwise) {
  const PlayerResult first = PlayPlayer(config_, 1, 0);
  EXPECT_EQ(PlayPlayer(config_, 1, 0), first);
  // The player may stop short of the 240 spins asked for, so the check leaves some room.
  EXPECT_GT(first.spins, 200);
  EXPECT_GE(first.spent, first.spins * 100) << "a spin costs 100 coins or more with the level";
  // Player 1 and, further down, seed 100 each change one input; either must change the result.
  EXPECT_NE(PlayPlayer(config_, 1, 1), first);
  config_.seed = 100;
  EXPECT_NE(PlayPlayer(config_, 1, 0), first);
}

// Volcano Stones wins in every way: sets, bombs, the hero's runs, lucky boxes, missions.
TEST_F(SimulatorTest, TheWaysOfWinningAddUpToEveryCoinThePlayerGotBack) {
  // A longer run than the usual 240 spins, so that the rarer ways of winning turn up as well.
  config_.spins = 3000;
  const PlayerResult player = PlayPlayer(config_, 6, 0);
  int64_t booked = 0;
  // The invariant is that each returned coin is booked under exactly one way: a win booked twice
  // or not at all makes the sum differ from the total.
  for (const auto& [name, tally] : player.pays) booked += tally.coins;
  EXPECT_EQ(booked, player.returned);
  for (const char* way : {"bomb_set_off", "hero_and_boosters", "weapon", "level_up_bonus", "mission"})
    EXPECT_GT(player.pays.count(way) ? player.pays.at(way).coins : 0, 0) << way;
}

TEST(SimulatorRoutine, EveryStepOfThePlayersRoutineReachesAnOperationOfTheGame) {
  EXPECT_EQ(LivePolicySteps(), (std::vector<std::string>{"weapon", "lucky_box", "mission"}));
}

TEST_F(SimulatorTest, ShardsInOtherProcessesMergeIntoTheResultsOfOneProcess) {
  const std::vector<PlayerResult> alone = PlayInProcess(config_);
  ASSERT_EQ(alone.size(), 6u);
  // Six players over four workers do not divide evenly, so the merge has to cope with shards of
  // different sizes. The comparison also covers order: the results must come back in the sequence
  // one process gives.
  config_.workers = 4;
  const std::vector<PlayerResult> sharded = PlayAll(config_);
  EXPECT_EQ(sharded, alone);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(config_.outDir) / "shard-0.records"));
}

TEST_F(SimulatorTest, RecordsSurviveTheShardFileAndABrokenLineIsRefused) {
  config_.games = {2};
  config_.players = 2;
  const auto results = PlayInProcess(config_);
  std::stringstream file;
  WriteRecords(file, results);
  EXPECT_EQ(ReadRecords(file), results);
  // The record breaks off after its first few numbers; reading must throw and not return a
  // half-filled player.
  std::istringstream broken("player 1 0 12 1200\n");
  EXPECT_THROW(ReadRecords(broken), std::runtime_error);
}

TEST_F(SimulatorTest, TablesHoldOneRowPerGamePerMinuteAndPerWayOfWinning) {
  config_.minutes = 3;
  const auto results = PlayInProcess(config_);
  WriteCsv(config_.outDir, results);
  const auto games = Lines(std::filesystem::path(config_.outDir) / "games.csv");
  // A header and one row for each of the two games.
  ASSERT_EQ(games.size(), 3u);
  for (const auto& line : games) EXPECT_EQ(Columns(line), 11u) << line;
  // The row starts with the game and its number of players.
  EXPECT_EQ(games[1].substr(0, 4), "1,3,");
  const auto minutes = Lines(std::filesystem::path(config_.outDir) / "minutes.csv");
  // The header plus 2 games times 3 players times 3 minutes, 19 lines in all.
  EXPECT_EQ(minutes.size(), 1u + 2 * 3 * 3) << "three minutes of three players of two games";
  for (const auto& line : minutes) EXPECT_EQ(Columns(line), 9u) << line;
  const auto pays = Lines(std::filesystem::path(config_.outDir) / "pays.csv");
  EXPECT_NE(std::find(pays.begin(), pays.end(), "game,what_paid,times,per_1000_spins,coins,return_part"), pays.end());
  EXPECT_TRUE(
      std::any_of(pays.begin(), pays.end(), [](const auto& line) { return line.starts_with("1,set_of_level1,"); }));
  for (const auto& line : pays) EXPECT_EQ(Columns(line), 6u) << line;
}

TEST(SimulatorSummary, TheReturnIntervalComesFromTheSpreadOfPlayerMinutes) {
  PlayerResult p;
  p.game = 3;
  // Both minutes spend 100 and return 90 and 110. Together that is 200 for 200, a ratio of 1, and
  // the minutes miss it by -10 and +10, the two tens squared in the formula below.
  p.minutes = {{1, 1, 100, 90, 0, 1}, {2, 1, 100, 110, 0, 1}};
  const auto summary = Summarise({p});
  ASSERT_EQ(summary.size(), 1u);
  EXPECT_DOUBLE_EQ(summary[0].ratio, 1.0);
  // 1.96 times the standard error: sqrt((10^2 + 10^2) / (2 * 1)) / 100 = 0.1.
  EXPECT_NEAR(summary[0].low, 1.0 - 0.196, 1e-4);
  EXPECT_NEAR(summary[0].high, 1.0 + 0.196, 1e-4);
}

TEST_F(SimulatorTest, TheLevelCurveCountsThePlayersAtTheSecondGamesLevelAmongAllWhoStarted) {
  PlayerResult fast, slow, dry;
  fast.game = slow.game = dry.game = 1;
  // The last value of a minute is the level. In minute 2 the levels are 3 and 2, mean 2.500, and
  // one of the three starters has level 3, share 0.333. In minute 3 they are 4 and 3, mean 3.500,
  // share 0.667, so levels above 3 count too.
  fast.minutes = {{1, 60, 6000, 5000, 0, 2}, {2, 60, 6000, 5000, 0, 3}, {3, 60, 6000, 5000, 0, 4}};
  slow.minutes = {{1, 60, 6000, 5000, 0, 1}, {2, 60, 6000, 5000, 0, 2}, {3, 60, 6000, 5000, 0, 3}};
  // This player stops after the first minute. He drops out of the mean and the players column from
  // then on, but stays in the three by which the share is divided.
  dry.minutes = {{1, 60, 6000, 5000, 0, 2}};
  // The results are made by hand, so no simulation run has prepared the directory.
  std::filesystem::create_directories(config_.outDir);
  WriteLevelCurve(config_.outDir, {fast, slow, dry});
  EXPECT_EQ(Lines(std::filesystem::path(config_.outDir) / "level_curve.csv"),
            (std::vector<std::string>{"game,minute,mean_level,players,share_at_level3", "1,1,1.667,3,0.000",
                                      "1,2,2.500,2,0.333", "1,3,3.500,2,0.667"}));
}

// The columns of a table's rows, joined by spaces as a plot's file holds them, for the rows that pass.
std::vector<std::string> Picked(const std::vector<std::string>& table, const std::vector<size_t>& columns,
                                const std::function<bool(const std::vector<std::string>&)>& passes = {}) {
  std::vector<std::string> picked;
  // Row 0 is the table's header and is skipped.
  for (size_t row = 1; row < table.size(); ++row) {
    std::vector<std::string> cells;
    std::istringstream line(table[row]);
    for (std::string cell; std::getline(line, cell, ',');) cells.push_back(cell);
    if (passes && !passes(cells)) continue;
    std::string joined;
    // Columns count from 0: {1, 4} turns "1,2,2.500,2,0.333" into "2 0.333". A row too short for a
    // column throws through at instead of giving a wrong match.
    for (size_t column : columns) joined += (joined.empty() ? "" : " ") + cells.at(column);
    picked.push_back(joined);
  }
  return picked;
}

// A plot's file as gnuplot's `index` reads it: blocks apart by two blank lines.
std::vector<std::vector<std::string>> Blocks(const std::filesystem::path& file) {
  // There is one block from the start, so a file without blank lines is a single block and an
  // empty file a single empty one.
  std::vector<std::vector<std::string>> blocks(1);
  int blanks = 0;
  for (const auto& line : Lines(file)) {
    if (line.empty()) {
      // Only the second blank line in a row opens a block. A single one is passed over, and a
      // third or fourth adds no empty block.
      if (++blanks == 2) blocks.emplace_back();
      continue;
    }
    blanks = 0;
    blocks.back().push_back(line);
  }
  return blocks;
}

// Undoes the split into blocks while keeping the order, so a plot's rows can be compared with a
// table that holds the games one after another.
std::vector<std::string> Flattened(const std::vector<std::vector<std::string>>& blocks) {
  std::vector<std::string> rows;
  for (const auto& block : blocks) rows.insert(rows.end(), block.begin(), block.end());
  return rows;
}

// Four players of two games, so that the balance plot leaves one of each game out.
TEST_F(SimulatorTest, ThePlotsFilesHoldWhatTheTablesSayAndOnlyWhatThePlotsShow) {
  config_.players = 4;
  const auto results = PlayInProcess(config_);
  WriteCsv(config_.outDir, results);
  WriteLevelCurve(config_.outDir, results);
  // The plots are built from the results and not from the CSV files, so the comparisons below set
  // two separately written outputs against each other.
  for (const Plot& plot : Plots(results)) WritePlotData(config_.outDir, plot);
  const std::filesystem::path dir = config_.outDir;

  const auto games = Lines(dir / "games.csv");
  EXPECT_EQ(Blocks(dir / "returns.dat"), (std::vector<std::vector<std::string>>{Picked(games, {0, 5, 6, 7})}));

  const auto minutes = Lines(dir / "minutes.csv");
  const auto balance = Blocks(dir / "balance.dat");
  // Eight players took part, but only three of each game are drawn, hence six blocks.
  ASSERT_EQ(balance.size(), 6u) << "the first three players of each game";
  for (size_t block = 0; block < balance.size(); ++block) {
    // Blocks run through the players of game 1 and then those of game 4: block 4 is game 4, player
    // 1.
    const std::string game = block < 3 ? "1" : "4", player = std::to_string(block % 3);
    EXPECT_EQ(balance[block],
              Picked(minutes, {2, 7}, [&](const auto& row) { return row[0] == game && row[1] == player; }))
        << "game " << game << ", player " << player;
  }

  const auto curve = Lines(dir / "level_curve.csv");
  // Column 2 of the level curve is the mean level and column 4 the share at level 3; both are
  // plotted against the minute in column 1.
  for (const auto& [plot, column] : {std::pair("levels.dat", 2), std::pair("level3.dat", 4)}) {
    const auto blocks = Blocks(dir / plot);
    ASSERT_EQ(blocks.size(), 2u) << plot << ": a line per game";
    EXPECT_EQ(Flattened(blocks), Picked(curve, {1, static_cast<size_t>(column)})) << plot;
    // The flattened rows would match wherever the blocks were split; this checks that the split
    // falls exactly between the two games.
    EXPECT_EQ(blocks[1], Picked(curve, {1, static_cast<size_t>(column)}, [](const auto& row) { return row[0] == "4"; }))
        << plot;
  }
}

TEST_F(SimulatorTest, EveryPlotIsDrawnAsPngAndSvgFromItsOwnFile) {
  if (!HasGnuplot()) GTEST_SKIP() << "gnuplot is not installed";
  const auto results = PlayInProcess(config_);
  std::filesystem::create_directories(config_.outDir);
  // The returned list names the plots that failed, so an empty one means all were drawn.
  EXPECT_EQ(DrawPlots(config_.outDir, results, 3), std::vector<std::string>{});
  for (const char* name : {"returns", "balance", "levels", "level3"})
    for (const char* extension : {".png", ".svg"}) {
      const auto image = std::filesystem::path(config_.outDir) / (std::string(name) + extension);
      // Existence is tested first because file_size throws for a missing file. The minimum size
      // catches an image that was created but left practically empty.
      EXPECT_TRUE(std::filesystem::exists(image) && std::filesystem::file_size(image) > 1000) << image;
      EXPECT_FALSE(std::filesystem::exists(image.string() + ".gp")) << "a drawn image leaves no script";
    }
}

TEST_F(SimulatorTest, APlotThatGnuplotRefusesIsNamedWithItsComplaintAndTheOthersAreStillDrawn) {
  if (!HasGnuplot()) GTEST_SKIP() << "gnuplot is not installed";
  std::filesystem::create_directories(config_.outDir);
  const std::string terminal = "set terminal pngcairo size 200,100\n";
  // The broken job stands between two good ones, so a runner that gave up at the first failure
  // would leave also-good.png undrawn. The output names are relative and the images are looked for
  // in the output directory, so gnuplot has to run there.
  const std::vector<GnuplotJob> jobs = {{"good.png", terminal + "set output 'good.png'\nplot x\n"},
                                        {"broken.png", terminal + "set output 'broken.png'\nplot nosuchcurve(x)\n"},
                                        {"also-good.png", terminal + "set output 'also-good.png'\nplot x*x\n"}};
  const auto failures = RunGnuplot(config_.outDir, jobs, 2);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(failures[0].starts_with("broken.png: gnuplot exited with 1")) << failures[0];
  EXPECT_NE(failures[0].find("undefined function: nosuchcurve"), std::string::npos) << failures[0];
  const std::filesystem::path dir = config_.outDir;
  EXPECT_TRUE(std::filesystem::exists(dir / "broken.png.gp")) << "the failed script stays to be looked at";
  for (const char* drawn : {"good.png", "also-good.png"}) {
    EXPECT_TRUE(std::filesystem::exists(dir / drawn)) << drawn;
    // A job that succeeds leaves no log behind; only the image stays.
    EXPECT_FALSE(std::filesystem::exists(dir / (std::string(drawn) + ".log"))) << drawn;
  }
}

struct ArgsCase {
  std::vector<std::string> args;
  const char* complaint;  // empty when the arguments are good
};
void PrintTo(const ArgsCase& c, std::ostream* os) {
  for (const auto& a : c.args) *os << a << ' ';
}

class SimulatorArgs : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(SimulatorArgs, BadValuesAreNamedAndGoodOnesParse) {
  const auto parsed = ParseArgs(GetParam().args);
  const std::string complaint = GetParam().complaint;
  if (complaint.empty()) {
    // Asserted together with the parser's message, so a wrongly refused command line shows why it
    // was refused.
    ASSERT_TRUE(parsed.config) << parsed.message;
  } else {
    EXPECT_FALSE(parsed.config);
    // A part of the message is enough, so the cases need to give only the words that matter.
    EXPECT_NE(parsed.message.find(complaint), std::string::npos) << parsed.message;
  }
}

// The refusals cover different kinds of mistake: a value out of range, a number with letters after
// it, a negative time, an unknown word, an option at the end with no value, and an option that
// does not exist.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimulatorArgs,
    ::testing::Values(ArgsCase{{"--game", "all", "--players", "64", "--spins", "20000", "--out", "x"}, ""},
                      ArgsCase{{"--game", "8"}, "--game is 1 to 7 or all"},
                      ArgsCase{{"--players", "0"}, "--players needs a whole number of at least 1"},
                      ArgsCase{{"--spins", "12x"}, "--spins needs a whole number"},
                      ArgsCase{{"--minutes", "-1"}, "--minutes needs a positive number"},
                      ArgsCase{{"--policy", "random"}, "--policy is spin or boxes"},
                      ArgsCase{{"--workers"}, "--workers needs a value"},
                      ArgsCase{{"--colour", "red"}, "unknown option --colour"}));

TEST(SimulatorSeeds, EveryPlayerOfEveryGameGetsAStreamOfItsOwn) {
  std::set<uint64_t> seeds;
  for (int game = 1; game <= 7; ++game)
    for (int player = 0; player < 100; ++player) seeds.insert(PlayerSeed(1, game, player));
  // A set keeps equal values once, so 7 games times 100 players give 700 only if no two players
  // share a seed; a shared one would make them play identical random streams.
  EXPECT_EQ(seeds.size(), 700u);
}

}  // namespace
}  // namespace pelloran::testing
