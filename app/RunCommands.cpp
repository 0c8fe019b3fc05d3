// The run itself: screenshot, quit.
#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/DriverCommands.h"

namespace pelloran {
namespace {

Json Screenshot(Driver& driver, const Json& request) {
  const std::string file = NeedText(request, "file");
  std::string error;
  // The file name is passed on as given, and a failed write becomes the error of the request.
  if (!driver.TakeScreenshot(file, error)) throw RequestError{error};
  return Ok({{"file", file}});
}

// Only records the wish to stop. RunRequests writes this answer first and looks at quitRequested
// before reading another line.
Json Quit(Driver& driver, const Json&) {
  driver.RequestQuit();
  return Ok();
}

}  // namespace

PELLORAN_DRIVER_COMMAND("screenshot", Screenshot)
PELLORAN_DRIVER_COMMAND("quit", Quit)

}  // namespace pelloran
