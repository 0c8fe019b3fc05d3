#include "app/Driver.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/DriverCommands.h"
#include "platform/core/Engine.h"
#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"

namespace pelloran {
namespace {

Json Failure(const std::string& message) { return {{"ok", false}, {"error", message}}; }

// Texts in answers may hold bytes that are not UTF-8 (echoed from the request, or a stored
// string): they are replaced, so that every answer can be written.
std::string Serialised(const Json& answer) { return answer.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

std::string Driver::HandleLine(const std::string& line) {
  Json request;
  try {
    request = Json::parse(line);
  } catch (const Json::exception& e) {
    return Serialised(Failure(std::string("malformed request: ") + e.what()));
  }
  return Serialised(Handle(request));
}

Json Driver::Handle(const Json& request) {
  try {
    if (!request.is_object() || !request.contains("cmd") || !request["cmd"].is_string())
      throw RequestError{"a request is an object with a \"cmd\" text"};
    const std::string cmd = request["cmd"].get<std::string>();
    const DriverCommands::Command* command = DriverCommands::Find(cmd);
    if (!command) throw RequestError{"unknown cmd \"" + cmd + "\""};
    return (*command)(*this, request);
  } catch (const RequestError& e) {
    return Failure(e.message);
  } catch (const std::exception& e) {
    return Failure(std::string("request failed: ") + e.what());
  }
}

Driver::Ran Driver::Advance(double seconds) {
  // Frames end at k / 60 s of driven time; the clock lands exactly on the requested moment,
  // and a frame whose end lies beyond it runs in a later advance.
  Engine& engine = Engine::Get();
  const int64_t fixedStepsBefore = engine.FixedStepCount();
  Ran ran;
  requestedSeconds_ += seconds;
  const auto target = static_cast<int64_t>(std::llround(requestedSeconds_ * DateTime::kTicksPerSecond));
  while (true) {
    const int64_t frameStart = frameIndex_ * DateTime::kTicksPerSecond / 60;
    const int64_t frameEnd = (frameIndex_ + 1) * DateTime::kTicksPerSecond / 60;
    if (frameEnd > target) break;
    clock_.Advance(frameEnd - drivenTicks_);
    drivenTicks_ = frameEnd;
    engine.Frame(frameEnd - frameStart);
    ++frameIndex_;
    ++ran.frames;
  }
  clock_.Advance(target - drivenTicks_);
  drivenTicks_ = target;
  ran.fixedSteps = engine.FixedStepCount() - fixedStepsBefore;
  return ran;
}

bool Driver::TakeScreenshot(const std::string& file, std::string& error) const {
  error = "screenshots need the renderer, which this build does not have";
  return screenshot_ && screenshot_(file, error);
}

}  // namespace pelloran
