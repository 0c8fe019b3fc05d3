#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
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
// from the player's store, with a copy beside it. Every change is committed (temp file, fsync,
// rename) to both before the store calls the game back, so a killed game finds every charged
// transaction again, and a record lost or damaged later is made whole from its copy. A record
// that cannot be read is moved aside, never overwritten, and what still reads of it is kept.
class SandboxLedger {
 public:
  // Draws the random part of each id; real stores' ids are unique everywhere, and so are these,
  // whatever becomes of the record and however many runs share the data directory.
  using RandomSource = std::function<uint64_t()>;
  static RandomSource SystemRandom();

  // No file: kept in memory only (tests, or a data directory that cannot be written).
  explicit SandboxLedger(std::optional<std::filesystem::path> file = std::nullopt,
                         RandomSource random = SystemRandom());

  const std::vector<SandboxTransaction>& transactions() const { return transactions_; }
  const SandboxTransaction* Find(const std::string& id) const;
  // A new transaction, with an id that no other transaction has: "sandbox-<number>-<16 hex digits>".
  const SandboxTransaction& Add(const std::string& productId);
  void Set(const std::string& id, TransactionState state);
  Json ToJson() const;
  // The copy kept beside a record file.
  static std::filesystem::path CopyOf(const std::filesystem::path& file);

 private:
  void Load();
  // Takes in the transactions of one file that this ledger does not hold yet.
  void Absorb(const std::filesystem::path& file);
  // What one file holds; false (and why) when it exists but cannot be read whole.
  bool Read(const std::filesystem::path& file, std::vector<SandboxTransaction>& found, std::string& problem);
  void MoveDamagedAside(const std::filesystem::path& file, const std::string& problem, size_t kept);
  void Merge(const std::vector<SandboxTransaction>& found);
  void Commit();

  std::optional<std::filesystem::path> file_;
  RandomSource random_;
  std::vector<SandboxTransaction> transactions_;
  int64_t nextNumber_ = 1;
};

}  // namespace pelloran

PELLORAN_ENUM_NAMES(pelloran::TransactionState, "Initiated", "Deferred", "Charged", "Delivered", "Finished", "Declined",
                    "Cancelled");
