/*
 * Turns command-line arguments into a SimConfig and derives each player's number of spins and
 * seed. ParseArgs takes the options in order and passes each with its value to Apply, which picks
 * a parser for it. The parsers report bad input by throwing std::invalid_argument, which ParseArgs
 * turns into a message followed by the usage text. A caller thus gets either a config or a text to
 * show.
 */
#include "sim/SimConfig.h"

#include <cmath>
#include <stdexcept>
#include <thread>

namespace pelloran::sim {
namespace {

// The message in ParseGames and the loops in the plot scripts spell this number out, so they have
// to change with it.
constexpr int kGameCount = 7;

const char* const kUsage =
    "usage: pelloran-sim [--game N|all] [--players N] [--spins N | --minutes M] [--interval SECONDS]\n"
    "                    [--frames-per-spin N] [--policy spin|boxes] [--seed N] [--coins N]\n"
    "                    [--workers N] [--no-plots] [--out DIR]\n"
    "Plays the real games headless, many players on every core, and writes CSV tables and plots to DIR.\n";

// The whole text as a number read by parse (std::stoll or std::stod) that good accepts, or the
// complaint that names the option and what it needs.
template <class T, class Parse, class Good>
T ParseNumber(const std::string& option, const std::string& text, Parse parse, Good good, const std::string& need) {
  size_t used = 0;
  T value{};
  try {
    value = parse(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // Comparing lengths rejects trailing text: for "12x" the parser stops after 2 of 3 characters.
  if (used != text.size() || !good(value))
    throw std::invalid_argument(option + " needs " + need + ", got \"" + text + "\"");
  return value;
}

int64_t ParseCount(const std::string& option, const std::string& text, int64_t least) {
  return ParseNumber<int64_t>(
      option, text, [](const std::string& t, size_t* used) { return std::stoll(t, used); },
      [least](int64_t v) { return v >= least; }, "a whole number of at least " + std::to_string(least));
}

// std::stod also reads "inf" and "nan"; the finite test refuses the first and the comparison with
// 0 the second.
double ParsePositive(const std::string& option, const std::string& text) {
  return ParseNumber<double>(
      option, text, [](const std::string& t, size_t* used) { return std::stod(t, used); },
      [](double v) { return v > 0 && std::isfinite(v); }, "a positive number");
}

std::vector<int> ParseGames(const std::string& text) {
  if (text == "all") {
    std::vector<int> all;
    for (int game = 1; game <= kGameCount; ++game) all.push_back(game);
    return all;
  }
  const auto game = ParseCount("--game", text, 1);
  // The upper bound is tested on the 64-bit value, before the cast to int could change it.
  if (game > kGameCount) throw std::invalid_argument("--game is 1 to 7 or all, got \"" + text + "\"");
  return {static_cast<int>(game)};
}

Policy ParsePolicy(const std::string& text) {
  if (text == "spin") return Policy::SpinButton;
  if (text == "boxes") return Policy::NextBox;
  throw std::invalid_argument("--policy is spin or boxes, got \"" + text + "\"");
}

// Checks only the upper end, since its callers pass counts that ParseCount has already held to 0
// or more.
int AsInt(int64_t value, const std::string& option) {
  if (value > INT32_MAX) throw std::invalid_argument(option + " is too large");
  return static_cast<int>(value);
}

// Each option overwrites its field, so the last one wins when it is repeated.
void Apply(SimConfig& c, const std::string& option, const std::string& value) {
  if (option == "--game")
    c.games = ParseGames(value);
  else if (option == "--players")
    c.players = AsInt(ParseCount(option, value, 1), option);
  else if (option == "--spins")
    c.spins = ParseCount(option, value, 1);
  else if (option == "--minutes")
    c.minutes = ParsePositive(option, value);
  else if (option == "--interval")
    c.spinSeconds = ParsePositive(option, value);
  else if (option == "--frames-per-spin")
    c.framesPerSpin = AsInt(ParseCount(option, value, 1), option);
  else if (option == "--policy")
    c.policy = ParsePolicy(value);
  else if (option == "--seed")
    c.seed = static_cast<uint64_t>(ParseCount(option, value, 0));
  else if (option == "--coins")
    c.coins = AsInt(ParseCount(option, value, 0), option);
  else if (option == "--workers")
    c.workers = AsInt(ParseCount(option, value, 1), option);
  else if (option == "--out")
    c.outDir = value;
  else
    throw std::invalid_argument("unknown option " + option);
}

}  // namespace

// A positive minutes takes precedence over spins. Ten minutes at 4 seconds a spin give 600 / 4 =
// 150 spins; a time shorter than half a spin would round to 0 and is raised to 1.
int64_t SimConfig::SpinsPerPlayer() const {
  if (minutes > 0) return std::max<int64_t>(1, std::llround(minutes * 60 / spinSeconds));
  return spins;
}

ParsedArgs ParseArgs(const std::vector<std::string>& args) {
  SimConfig config;
  // Every game is played unless --game replaces this list.
  config.games = ParseGames("all");
  try {
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string& option = args[i];
      // Help ends the parsing at once, and its text is the usage without a complaint.
      if (option == "--help" || option == "-h") return {std::nullopt, kUsage};
      if (option == "--no-plots") {
        config.plots = false;
        continue;
      }
      if (i + 1 >= args.size()) throw std::invalid_argument(option + " needs a value");
      // Steps over the value as well, so whatever follows an option is taken as its value, even if
      // it starts with dashes.
      Apply(config, option, args[++i]);
    }
  } catch (const std::invalid_argument& e) {
    return {std::nullopt, std::string(e.what()) + "\n" + kUsage};
  }
  // Apply refuses 0 for --workers, so 0 here means that the option was not given. The core count
  // may be reported as 0 when it is unknown, hence the floor of 1.
  if (config.workers == 0) config.workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return {config, ""};
}

// Depends on nothing but its three arguments, so a player gets the same seed whatever the number
// of workers or the order of play.
uint64_t PlayerSeed(uint64_t runSeed, int game, int player) {
  // splitmix64 over the three numbers: neighbouring players get unrelated streams.
  uint64_t z = runSeed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(game) * 0xBF58476D1CE4E5B9ull +
               static_cast<uint64_t>(player) * 0x94D049BB133111EBull;
  // Unsigned arithmetic wraps around at 64 bits by definition, so the overflow in these products
  // is intended and gives the same value on every platform.
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace pelloran::sim
