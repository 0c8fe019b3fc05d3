#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/DriverRequest.h"

namespace pelloran {

class Driver;

// The commands of the automation driver by their "cmd" name. Each command lives
// in its own file and registers itself there with PELLORAN_DRIVER_COMMAND.
class DriverCommands {
 public:
  // Answers one request; throws RequestError when it cannot.
  using Command = std::function<Json(Driver& driver, const Json& request)>;

  static bool Register(const std::string& name, Command command);
  static const Command* Find(const std::string& name);
  static std::vector<std::string> Names();
};

}  // namespace pelloran

// At namespace scope in a command's .cpp, for a function Json Advance(Driver&, const Json&):
// PELLORAN_DRIVER_COMMAND("advance", Advance).
#define PELLORAN_DRIVER_COMMAND(Name, Function)                                                                 \
  namespace {                                                                                                   \
  [[maybe_unused]] const bool driver_command_##Function = ::pelloran::DriverCommands::Register(Name, Function); \
  }
