/*
 * Parses the options, starts a session and hands it to the window or to a headless run, which
 * writes screenshots or answers requests from a script or stdin. The exit code is 2 for bad
 * options or an unreadable script and 1 when the session cannot start; otherwise it is the run's
 * own result.
 */
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/Driver.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/Presentation.h"
#include "app/Session.h"

using namespace pelloran;

namespace {

// Headless runs never touch a display or a sound card, and never fall back silently.
void UseHeadlessDrivers() {
  // The last argument overwrites values already in the environment. SDL reads these when it starts
  // up, so they are set before the session exists.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
}

int RunHeadless(Session& session) {
  // The clock is not null here, since Start creates one for every headless run.
  Driver driver(*session.virtualClock());
  driver.SetScreenshot(HeadlessScreenshots());
  const Options& options = session.options();
  // A screenshots directory takes precedence over a script.
  if (options.screenshotsDir) return WriteAllScreenshots(session, driver, *options.screenshotsDir);
  if (!options.script) return RunRequests(driver, std::cin, std::cout);
  std::ifstream script(*options.script);
  if (!script) {
    std::fprintf(stderr, "cannot read the script %s\n", options.script->c_str());
    return 2;
  }
  return RunRequests(driver, script, std::cout);
}

}  // namespace

int main(int argc, char** argv) {
  // Coin amounts are grouped with the player's own thousands separator.
  std::setlocale(LC_NUMERIC, "");
  std::string error;
  auto options = ParseOptions({argv + 1, argv + argc}, error);
  if (!options) {
    std::fprintf(stderr, "pelloran: %s\nTry 'pelloran --help' for more information.\n", error.c_str());
    return 2;
  }
  if (options->help || options->version) {
    std::fputs(options->help ? UsageText() : VersionText().c_str(), stdout);
    return 0;
  }
  const bool headless = options->RunsHeadless();
  if (headless) UseHeadlessDrivers();
  Session session(*options);
  if (!session.Start(error)) {
    std::fprintf(stderr, "pelloran: %s\n", error.c_str());
    return 1;
  }
  return headless ? RunHeadless(session) : RunWindow(session);
}
