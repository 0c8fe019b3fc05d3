/*
 * Keeps tables from a handler's name to the function that runs it, filled by registration and read
 * by lookup. The registration macros run while static objects are being initialised, in no fixed
 * order between source files. Each table is therefore a static inside a function, built at its
 * first use, so it exists whenever a registration arrives.
 */
#include "platform/core/Handlers.h"

#include <map>

#include "platform/core/Log.h"

namespace pelloran {
namespace {
std::map<std::string, Handlers::TapHandler>& TapHandlers() {
  static std::map<std::string, Handlers::TapHandler> handlers;
  return handlers;
}
std::map<std::string, Handlers::ValueHandler>& ValueHandlers() {
  static std::map<std::string, Handlers::ValueHandler> handlers;
  return handlers;
}
std::map<std::string, Handlers::Operation>& Operations() {
  static std::map<std::string, Handlers::Operation> operations;
  return operations;
}
}  // namespace

// emplace leaves an existing entry alone: a second registration under the same name returns false
// and the first handler stays.
bool Handlers::RegisterTap(const std::string& name, TapHandler handler) {
  return TapHandlers().emplace(name, std::move(handler)).second;
}

bool Handlers::RegisterValue(const std::string& name, ValueHandler handler) {
  return ValueHandlers().emplace(name, std::move(handler)).second;
}

// The pointer refers into the map, whose entries stay put when others are added, so it may be held
// across later registrations.
const Handlers::TapHandler* Handlers::FindTap(const std::string& name) {
  auto it = TapHandlers().find(name);
  return it == TapHandlers().end() ? nullptr : &it->second;
}

const Handlers::ValueHandler* Handlers::FindValue(const std::string& name) {
  auto it = ValueHandlers().find(name);
  return it == ValueHandlers().end() ? nullptr : &it->second;
}

std::vector<std::string> Handlers::TapNames() {
  std::vector<std::string> names;
  for (const auto& [name, handler] : TapHandlers()) names.push_back(name);
  return names;
}

bool Handlers::RegisterOperation(const std::string& name, Operation operation) {
  return Operations().emplace(name, std::move(operation)).second;
}

const Handlers::Operation* Handlers::FindOperation(const std::string& name) {
  auto it = Operations().find(name);
  return it == Operations().end() ? nullptr : &it->second;
}

void ReportMissingHandlerTarget(const std::string& handler, const GameObject& target) {
  Log::Error("tap handler " + handler + " found no component for it on " + target.Path() + " or above");
}

}  // namespace pelloran
