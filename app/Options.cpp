/*
 * Turns the argument list into Options in one pass from left to right, stopping at the first bad
 * argument with a message in error. Flags only set a bool, while options with a value also consume
 * the argument after them. Combinations are checked after the loop, so the order of the arguments
 * does not matter for them.
 */
#include "app/Options.h"

#include <charconv>

namespace pelloran {
namespace {

// Moves i onto the value, so the loop's own ++i then goes on to the next option. The value is
// taken whatever it looks like: in "--script --drive" the file is named "--drive".
bool TakeValue(const std::vector<std::string>& args, size_t& i, std::string& value, std::string& error) {
  if (i + 1 >= args.size()) {
    error = args[i] + " needs a value";
    return false;
  }
  value = args[++i];
  return true;
}

// The whole text has to be digits that fit 64 bits. "12" gives 12; "12x" stops at the x, short of
// the end, and is refused, as are "-1", an empty text and a number that is too large.
bool ParseSeed(const std::string& text, uint64_t& seed) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* UsageText() {
  return "usage: pelloran [OPTION]...\n"
         "Play Pelloran in a window, or run it headless for tests and automation.\n"
         "\n"
         "  --headless             run without a window, on the virtual clock\n"
         "  --drive                answer automation requests on standard input\n"
         "  --script FILE          answer the automation requests of FILE\n"
         "  --screenshots DIR      write a screenshot of every screen into DIR\n"
         "  --data-dir DIR         keep the saved game in DIR\n"
         "  --seed N               seed the random numbers with N\n"
         "  --clock ISO-DATE-TIME  start the virtual clock at this moment\n"
         "  --scene NAME           start in the scene NAME (default MainScene)\n"
         "  --store-mode MODE      how the sandbox coin store answers purchases (see docs/automation.md)\n"
         "  -h, --help             show this help and exit\n"
         "  --version              show the version and exit\n";
}

std::string VersionText() { return std::string("pelloran ") + PELLORAN_VERSION + "\n"; }

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string value;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--drive") {
      options.drive = true;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help and --version, so a bad option behind them is still reported.
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--script" || arg == "--data-dir" || arg == "--screenshots" || arg == "--seed" ||
               arg == "--clock" || arg == "--scene" || arg == "--store-mode") {
      if (!TakeValue(args, i, value, error)) return std::nullopt;
      // arg still refers to the option here, although i now stands on its value. An option given
      // twice keeps the last value.
      if (arg == "--script") options.script = value;
      if (arg == "--data-dir") options.dataDir = value;
      if (arg == "--screenshots") options.screenshotsDir = value;
      if (arg == "--clock") options.clock = value;
      if (arg == "--scene") options.scene = value;
      if (arg == "--store-mode") options.storeMode = value;
      if (arg == "--seed") {
        uint64_t seed = 0;
        if (!ParseSeed(value, seed)) {
          error = "--seed needs a whole number, got \"" + value + "\"";
          return std::nullopt;
        }
        options.seed = seed;
      }
    } else {
      error = "unknown option \"" + arg + "\"";
      return std::nullopt;
    }
  }
  // Both name a source of automation requests, and a run takes only one.
  if (options.script && options.drive) {
    error = "--drive and --script cannot be used together";
    return std::nullopt;
  }
  return options;
}

}  // namespace pelloran
