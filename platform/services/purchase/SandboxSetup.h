#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace pelloran {

// Puts the sandbox store in place for a run of the game: the catalogue from the content
// directory, its ledger "sandbox_store.json" in the data directory, and the tester's mode
// from the command line (an outcome for every purchase such as "decline" or "slow:3", or an
// initialisation answer such as "unavailable" or "hanging"). False, and why, for a bad mode
// or catalogue.
bool UseSandboxStore(const std::filesystem::path& dataDir, const std::filesystem::path& contentDir,
                     const std::optional<std::string>& mode, std::string& error);

}  // namespace pelloran
