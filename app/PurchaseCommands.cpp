// The "store" command: the sandbox purchase service's controls and its transactions.
#include <nlohmann/json.hpp>
#include <optional>

#include "app/DriverCommands.h"
#include "app/DriverRequest.h"
#include "platform/services/purchase/PurchaseService.h"
#include "platform/services/purchase/SandboxStore.h"

namespace pelloran {
namespace {

// The answer to every successful "store" request, so a caller sees the queue and the transactions
// as they stand after its changes.
Json StoreState(const SandboxStore& store) {
  Json queued = Json::array();
  for (const SandboxChoice& choice : store.queuedChoices()) queued.push_back(SandboxChoiceText(choice));
  return Ok({{"initialization", EnumName(store.initialization())},
             {"initialized", store.initialized()},
             {"queued", queued},
             {"transactions", store.ledger().ToJson()["transactions"]}});
}

// Every part of the request is checked before any of it takes effect.
std::optional<std::string> Check(const Json& request) {
  // A missing key passes, since each part is optional. The type is tested before get, which would
  // throw its own JSON exception on a value that is not a string.
  if (request.contains("init") &&
      !(request["init"].is_string() && ParseSandboxInit(request["init"].get<std::string>())))
    return "\"init\" is ok, unavailable, no-products or hanging";
  if (request.contains("queue")) {
    if (!request["queue"].is_array()) return "\"queue\" is a list of outcomes";
    // One bad outcome refuses the whole list, so the queue is never filled halfway.
    for (const Json& item : request["queue"])
      if (!item.is_string() || !ParseSandboxChoice(item.get<std::string>()))
        return "an outcome is approve, decline, cancel, slow[:SECONDS], deferred or interrupted, got " + item.dump();
  }
  if (request.contains("settle")) {
    if (!request["settle"].is_string()) return "\"settle\" is a transaction id";
    // "approve" has no default: settling a transaction needs an explicit true or false.
    if (!request.contains("approve") || !request["approve"].is_boolean())
      return "\"settle\" needs \"approve\": true or false";
  }
  return std::nullopt;
}

// Applies "init", then "queue", then "settle"; a request with none of them just reads the state.
Json Store(Driver&, const Json& request) {
  SandboxStore* store = PurchaseService::Sandbox();
  if (!store) throw RequestError{"the purchase service is not the sandbox store"};
  // The lines below dereference the parse results and call get without testing again, so a new key
  // needs its check in Check first.
  if (auto problem = Check(request)) throw RequestError{*problem};
  if (request.contains("init")) store->SetInitialization(*ParseSandboxInit(request["init"].get<std::string>()));
  if (request.contains("queue"))
    for (const Json& item : request["queue"]) store->QueueChoice(*ParseSandboxChoice(item.get<std::string>()));
  if (request.contains("settle")) {
    std::string error;
    // Check only sees that the id is a string. Whether it can be settled is known here, after
    // "init" and "queue" have already taken effect.
    if (!store->Settle(request["settle"].get<std::string>(), request["approve"].get<bool>(), error))
      throw RequestError{error};
  }
  return StoreState(*store);
}

}  // namespace

PELLORAN_DRIVER_COMMAND("store", Store)

}  // namespace pelloran
