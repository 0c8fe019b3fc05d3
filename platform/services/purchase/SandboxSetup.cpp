/*
 * Builds a sandbox store from the catalogue and ledger paths, applies the tester's mode, and
 * installs it as the last step. A bad catalogue or mode therefore returns false with the backend
 * already in place left as it was.
 */
#include "platform/services/purchase/SandboxSetup.h"

#include "platform/services/purchase/PurchaseService.h"
#include "platform/services/purchase/SandboxStore.h"
#include "platform/services/purchase/StoreCatalogue.h"

namespace pelloran {

bool UseSandboxStore(const std::filesystem::path& dataDir, const std::filesystem::path& contentDir,
                     const std::optional<std::string>& mode, std::string& error) {
  auto catalogue = LoadStoreCatalogue(contentDir / "store_catalogue.json", error);
  if (!catalogue) return false;
  auto store = std::make_unique<SandboxStore>(std::move(*catalogue), dataDir / "sandbox_store.json");
  if (mode) {
    // The two sets of names do not overlap, so the order of the tries does not matter: "slow:3"
    // becomes the default choice, while "hanging" fails here and is taken as an initialisation
    // answer.
    if (const auto choice = ParseSandboxChoice(*mode)) {
      store->SetDefaultChoice(*choice);
    } else if (const auto init = ParseSandboxInit(*mode)) {
      store->SetInitialization(*init);
    } else {
      error =
          "--store-mode takes approve, decline, cancel, slow[:SECONDS], deferred, interrupted, ok, "
          "unavailable, no-products or hanging, got \"" +
          *mode + "\"";
      return false;
    }
  }
  PurchaseService::Use(std::move(store));
  return true;
}

}  // namespace pelloran
