#pragma once
#include <functional>
#include <string>

#include "platform/core/Fields.h"

namespace pelloran {

class VirtualClock;

// The automation interface: one JSON request in, one JSON answer out
// (docs/automation.md). It drives the real game on the virtual clock.
class Driver {
 public:
  using Screenshot = std::function<bool(const std::string& file, std::string& error)>;

  explicit Driver(VirtualClock& clock) : clock_(clock) {}
  void SetScreenshot(Screenshot screenshot) { screenshot_ = std::move(screenshot); }

  // Answers one request line; a malformed line gets an error answer.
  std::string HandleLine(const std::string& line);
  Json Handle(const Json& request);
  bool quitRequested() const { return quit_; }

  // Runs the loop for this much virtual time: the frames of 1/60 s that end within it.
  void Advance(double seconds);

 private:
  Json Dispatch(const std::string& cmd, const Json& request);
  Json Tap(const Json& request);
  Json Touch(const Json& request);
  Json Drag(const Json& request);
  Json Text(const Json& request);
  Json Slide(const Json& request);
  Json Find(const Json& request);
  Json Prefs(const Json& request);
  Json PrefsSet(const Json& request);

  VirtualClock& clock_;
  Screenshot screenshot_;
  int64_t frameIndex_ = 0;
  int64_t drivenTicks_ = 0;
  double requestedSeconds_ = 0;
  bool quit_ = false;
};

}  // namespace pelloran
