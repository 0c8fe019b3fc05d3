#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Fields.h"

namespace pelloran {

// A sandbox transaction goes Initiated -> Charged -> Delivered -> Finished (the game answered
// complete); or Initiated -> Declined / Cancelled; or Initiated -> Deferred until it is settled.
enum class TransactionState { Initiated, Deferred, Charged, Delivered, Finished, Declined, Cancelled };

struct SandboxTransaction {
  std::string id;
  std::string productId;
  TransactionState state = TransactionState::Initiated;
};

// The sandbox store's own record of its transactions, in a file of the data directory apart
// from the player's store. Every change is committed (temp file, fsync, rename) before the
// store calls the game back, so a killed game finds every charged transaction again.
class SandboxLedger {
 public:
  // No file: kept in memory only (tests, or a data directory that cannot be written).
  explicit SandboxLedger(std::optional<std::filesystem::path> file = std::nullopt);

  const std::vector<SandboxTransaction>& transactions() const { return transactions_; }
  const SandboxTransaction* Find(const std::string& id) const;
  // A new transaction, with an id that no earlier run has used.
  const SandboxTransaction& Add(const std::string& productId);
  void Set(const std::string& id, TransactionState state);
  Json ToJson() const;

 private:
  void Load();
  void Commit() const;

  std::optional<std::filesystem::path> file_;
  std::vector<SandboxTransaction> transactions_;
  int nextNumber_ = 1;
};

}  // namespace pelloran

PELLORAN_ENUM_NAMES(pelloran::TransactionState, "Initiated", "Deferred", "Charged", "Delivered", "Finished", "Declined",
                    "Cancelled");
