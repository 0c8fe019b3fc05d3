#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelloran {

// Command-line options of the game executable.
struct Options {
  bool headless = false;
  bool drive = false;
  std::optional<std::string> script;
  std::optional<std::string> dataDir;
  std::optional<std::string> screenshotsDir;
  std::optional<uint64_t> seed;
  std::optional<std::string> clock;
  std::string scene = "MainScene";
  std::optional<std::string> storeMode;  // the sandbox store's answer to every purchase
  bool help = false;
  bool version = false;

  // Driving, scripts and screenshots run without a window, on the virtual clock.
  bool RunsHeadless() const { return headless || drive || script || screenshotsDir; }
};

// Parses argv; on a bad option returns nothing and sets the message.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();
// "pelloran 1.2.3": the project version the game was built as.
std::string VersionText();

}  // namespace pelloran
