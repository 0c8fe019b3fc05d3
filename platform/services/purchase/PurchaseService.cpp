/*
 * Keeps the process's one purchase backend, has the engine's services hook pump it, and forwards
 * initialisation to it. A sandbox is created on first use when nothing was put in place before.
 */
#include "platform/services/purchase/PurchaseService.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/purchase/SandboxStore.h"
#include "platform/services/purchase/StoreCatalogue.h"

namespace pelloran {
namespace {

std::unique_ptr<IPurchaseBackend>& Current() {
  static std::unique_ptr<IPurchaseBackend> backend;
  return backend;
}

std::unique_ptr<IPurchaseBackend> ContentSandbox() {
  std::string error;
  auto catalogue = LoadStoreCatalogue(Engine::Get().ContentDirectory() / "store_catalogue.json", error);
  // A bad catalogue is logged, not fatal: the sandbox then has no products, so a normal
  // initialisation ends in NoProducts.
  if (!catalogue) Log::Error(error);
  return std::make_unique<SandboxStore>(catalogue.value_or(std::vector<Product>{}), std::nullopt);
}

}  // namespace

void PurchaseService::Use(std::unique_ptr<IPurchaseBackend> backend) {
  Current() = std::move(backend);
  // The hook looks the backend up on each run instead of capturing it, so it follows a later
  // replacement.
  Engine::Get().SetServicesHook([] {
    if (Current()) Current()->Pump();
  });
}

IPurchaseBackend& PurchaseService::Backend() {
  if (!Current()) Use(ContentSandbox());
  return *Current();
}

// Going through Backend() means that even this query creates the default sandbox.
SandboxStore* PurchaseService::Sandbox() { return dynamic_cast<SandboxStore*>(&Backend()); }

void PurchaseService::Initialize(IStoreListener* listener, const ConfigurationBuilder& builder) {
  Backend().Initialize(listener, builder);
}

}  // namespace pelloran
