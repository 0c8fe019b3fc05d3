#include "platform/services/purchase/SandboxLedger.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/store/MoveAside.h"
#include "platform/time/Time.h"

namespace pelloran {
namespace {

constexpr const char* kIdPrefix = "sandbox-";

std::optional<TransactionState> StateNamed(const std::string& name) {
  // Names are matched by position, so their order must follow the enum. Renaming one would make
  // entries already on disk count as bad.
  const auto& names = EnumNames<TransactionState>::kNames;
  for (size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) return static_cast<TransactionState>(i);
  return std::nullopt;
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    // write may take fewer bytes than asked, so the loop goes on from what is done. An interrupted
    // call is retried; a result of 0 counts as failure, which keeps the loop from spinning.
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The new content under a temporary name, on the disk, then renamed over the old file.
bool ReplaceFile(const std::filesystem::path& file, const std::string& text) {
  // The temporary file sits beside the target, since rename cannot cross file systems.
  const std::filesystem::path temp = file.string() + ".tmp";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, text) && fsync(fd) == 0;
  // The descriptor is closed even after a failed write. Until the rename below, the old file stays
  // untouched.
  if (close(fd) != 0 || !written) return false;
  if (rename(temp.c_str(), file.c_str()) != 0) return false;
  // Syncing the directory makes the rename itself last through a power loss. A bare file name has
  // an empty parent path, hence ".".
  const int dir =
      open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new content is already in place, so failing to open the directory does not count as
  // failure.
  if (dir < 0) return true;
  fsync(dir);
  close(dir);
  return true;
}

std::optional<SandboxTransaction> TransactionOf(const Json& entry) {
  if (!entry.is_object() || !entry.value("id", Json()).is_string() || !entry.value("product", Json()).is_string())
    return std::nullopt;
  const auto state = StateNamed(entry.value("state", ""));
  if (!state) return std::nullopt;
  return SandboxTransaction{entry["id"], entry["product"], *state};
}

// What still reads of a record that is not JSON any more (cut short, overwritten in part): every
// transaction is a flat object of its own, so each one that is whole is found by itself.
std::vector<SandboxTransaction> Salvage(const std::string& text) {
  std::vector<SandboxTransaction> found;
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open);
    if (close == std::string::npos) break;
    const Json entry = Json::parse(text.substr(open, close - open + 1), nullptr, false);
    if (auto transaction = TransactionOf(entry)) found.push_back(std::move(*transaction));
  }
  return found;
}

// The number in "sandbox-<number>" or "sandbox-<number>-<random part>"; 0 for any other id.
int64_t NumberOf(const std::string& id) {
  if (id.rfind(kIdPrefix, 0) != 0) return 0;
  const std::string digits = id.substr(std::strlen(kIdPrefix), id.find('-', std::strlen(kIdPrefix)));
  if (digits.empty() || digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoll(digits);
}

std::string Hex16(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

SandboxLedger::RandomSource SandboxLedger::SystemRandom() {
  return [device = std::make_shared<std::random_device>()] {
    return (static_cast<uint64_t>((*device)()) << 32) ^ static_cast<uint64_t>((*device)());
  };
}

std::filesystem::path SandboxLedger::CopyOf(const std::filesystem::path& file) { return file.string() + ".copy"; }

SandboxLedger::SandboxLedger(std::optional<std::filesystem::path> file, RandomSource random)
    : file_(std::move(file)), random_(std::move(random)) {
  if (file_) Load();
}

// The record and its copy together: a transaction that either of them holds is kept.
void SandboxLedger::Load() {
  const std::filesystem::path file = *file_;
  Absorb(file);
  const size_t fromRecord = transactions_.size();
  Absorb(CopyOf(file));
  if (transactions_.size() > fromRecord)
    Log::Warning("the sandbox store's record " + file.string() + " lacked " +
                 std::to_string(transactions_.size() - fromRecord) +
                 " transactions that its copy holds; they are kept");
}

void SandboxLedger::Absorb(const std::filesystem::path& file) {
  std::vector<SandboxTransaction> found;
  std::string problem;
  const bool whole = Read(file, found, problem);
  Merge(found);
  if (!whole) MoveDamagedAside(file, problem, found.size());
}

bool SandboxLedger::Read(const std::filesystem::path& file, std::vector<SandboxTransaction>& found,
                         std::string& problem) {
  std::error_code unknown;
  if (!std::filesystem::exists(file, unknown)) return true;
  const auto text = ReadRegularFile(file, problem);
  if (!text) return false;
  const Json root = Json::parse(*text, nullptr, false);
  if (!root.is_object() || !root.value("transactions", Json()).is_array()) {
    problem = "it is not a record of transactions";
    found = Salvage(*text);
    return false;
  }
  for (const Json& entry : root["transactions"]) {
    if (auto transaction = TransactionOf(entry))
      found.push_back(std::move(*transaction));
    else
      problem = "it holds a bad transaction: " + Log::Quoted(entry.dump());
  }
  const Json& next = root.value("next", Json());
  if (next.is_number_integer() && next.get<int64_t>() > nextNumber_) nextNumber_ = next.get<int64_t>();
  return problem.empty();
}

// A record that cannot be read is kept for a look later; while it cannot be moved, nothing is
// written over it and this run's transactions stay in memory.
void SandboxLedger::MoveDamagedAside(const std::filesystem::path& file, const std::string& problem, size_t kept) {
  const std::string what = "the sandbox store's record " + file.string() + " cannot be read (" + problem + ")";
  std::string why;
  if (const auto target = MoveAside(file, Time::Now(), why)) {
    Log::Error(what + "; it is moved aside to " + target->string() + " and the " + std::to_string(kept) +
               " transactions that still read are kept");
    return;
  }
  Log::Error(what + " and cannot be moved aside (" + why + "); this run keeps its transactions in memory only");
  file_.reset();
}

void SandboxLedger::Merge(const std::vector<SandboxTransaction>& found) {
  for (const SandboxTransaction& t : found) {
    if (!Find(t.id)) transactions_.push_back(t);
    if (NumberOf(t.id) >= nextNumber_) nextNumber_ = NumberOf(t.id) + 1;
  }
}

// Another run on the same data directory may have written the record since: its transactions are
// taken in first, so that neither run's write erases the other's.
void SandboxLedger::Commit() {
  if (!file_) return;
  Absorb(*file_);
  if (!file_) return;
  const std::string text = ToJson().dump() + "\n";
  for (const std::filesystem::path& target : {*file_, CopyOf(*file_)})
    if (!ReplaceFile(target, text))
      Log::Error("the sandbox store's record " + target.string() + " could not be written: " + std::strerror(errno));
}

Json SandboxLedger::ToJson() const {
  Json list = Json::array();
  for (const auto& t : transactions_)
    list.push_back({{"id", t.id}, {"product", t.productId}, {"state", EnumName(t.state)}});
  return {{"next", nextNumber_}, {"transactions", list}};
}

// The pointer refers into the vector, so it holds only until the next Add.
const SandboxTransaction* SandboxLedger::Find(const std::string& id) const {
  for (const auto& t : transactions_)
    if (t.id == id) return &t;
  return nullptr;
}

// The number orders the ids for a reader; the random part alone keeps them apart.
const SandboxTransaction& SandboxLedger::Add(const std::string& productId) {
  const std::string id = kIdPrefix + std::to_string(nextNumber_) + "-" + Hex16(random_());
  if (nextNumber_ < std::numeric_limits<int64_t>::max()) ++nextNumber_;
  transactions_.push_back({id, productId, TransactionState::Initiated});
  Commit();
  return *Find(id);
}

// The order of states is not checked here; callers keep to it. An unknown id changes no
// transaction, yet the file is still written.
void SandboxLedger::Set(const std::string& id, TransactionState state) {
  for (auto& t : transactions_)
    if (t.id == id) t.state = state;
  Commit();
}

}  // namespace pelloran
