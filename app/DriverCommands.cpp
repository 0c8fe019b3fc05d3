/*
 * Keeps the table of driver commands, which is filled by registrations and searched by name.
 */
#include "app/DriverCommands.h"

#include <map>

namespace pelloran {
namespace {
std::map<std::string, DriverCommands::Command>& Table() {
  // Built on first use, so commands registering during static initialisation find it ready
  // whatever the order of the source files.
  static std::map<std::string, DriverCommands::Command> table;
  return table;
}
}  // namespace

bool DriverCommands::Register(const std::string& name, Command command) {
  // A name already taken keeps its first command, and false is returned.
  return Table().emplace(name, std::move(command)).second;
}

const DriverCommands::Command* DriverCommands::Find(const std::string& name) {
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : &it->second;
}

std::vector<std::string> DriverCommands::Names() {
  std::vector<std::string> names;
  for (const auto& [name, command] : Table()) names.push_back(name);
  return names;
}

}  // namespace pelloran
