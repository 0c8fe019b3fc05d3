// Class-wide operations by name: call, calls.
#include "app/DriverCommands.h"
#include "platform/core/Calls.h"

namespace pelloran {
namespace {

Json Call(Driver&, const Json& request) {
  const std::string name = NeedText(request, "name");
  const Calls::Entry* entry = Calls::Find(name);
  if (!entry) throw RequestError{"no callable operation \"" + name + "\""};
  // Arguments may be left out, which counts as an empty list; any other form than a list is
  // refused before the operation runs.
  const Json args = request.contains("args") ? request["args"] : Json::array();
  if (!args.is_array()) throw RequestError{"\"args\" must be a list"};
  try {
    return Ok({{"result", entry->invoke(name, args)}});
  } catch (const CallError& e) {
    // A command reports failure as RequestError, so a CallError from the operation is passed on in
    // that form with its message kept.
    throw RequestError{e.what()};
  }
}

Json CallList(Driver&, const Json&) { return Ok({{"calls", Calls::Signatures()}}); }

}  // namespace

PELLORAN_DRIVER_COMMAND("call", Call)
PELLORAN_DRIVER_COMMAND("calls", CallList)

}  // namespace pelloran
