#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Fields.h"

namespace pelloran {

class VirtualClock;

// The automation interface: one JSON request in, one JSON answer out
// (docs/automation.md). It drives the real game on the virtual clock; the
// commands themselves are in the table of DriverCommands.
class Driver {
 public:
  using Screenshot = std::function<bool(const std::string& file, std::string& error)>;

  // What one advance ran.
  struct Ran {
    int64_t frames = 0;
    int64_t fixedSteps = 0;
  };

  explicit Driver(VirtualClock& clock) : clock_(clock) {}
  void SetScreenshot(Screenshot screenshot) { screenshot_ = std::move(screenshot); }

  // Answers one request line; a malformed line gets an error answer, and the
  // answer is always valid UTF-8 (invalid bytes echoed from the request or the
  // store are replaced).
  std::string HandleLine(const std::string& line);
  Json Handle(const Json& request);

  // Runs the loop for this much virtual time: the frames of 1/60 s that end within it.
  Ran Advance(double seconds);
  VirtualClock& clock() { return clock_; }
  // Writes a PNG of the current frame; false with a message when this build cannot.
  bool TakeScreenshot(const std::string& file, std::string& error) const;
  void RequestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

 private:
  VirtualClock& clock_;
  Screenshot screenshot_;
  int64_t frameIndex_ = 0;
  int64_t drivenTicks_ = 0;
  double requestedSeconds_ = 0;
  bool quit_ = false;
};

}  // namespace pelloran
