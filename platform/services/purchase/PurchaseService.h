#pragma once
#include <memory>

#include "platform/services/purchase/PurchaseTypes.h"

namespace pelloran {

class SandboxStore;

// The purchase service of the platform: one store for the life of the process. Its answers
// come from the engine loop at the start of a frame, on the main thread.
class PurchaseService {
 public:
  // The listener must live as long as the process: the store may call it at any later frame.
  static void Initialize(IStoreListener* listener, const ConfigurationBuilder& builder);
  // Puts a store in place; without one, the first use brings a sandbox with the content's
  // catalogue and no ledger file.
  static void Use(std::unique_ptr<IPurchaseBackend> backend);
  static IPurchaseBackend& Backend();
  // The store when it is the sandbox (the tester's controls), else null.
  static SandboxStore* Sandbox();
};

}  // namespace pelloran
