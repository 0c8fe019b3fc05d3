/*
 * Keeps the sandbox's transactions in memory and, when a file is given, rewrites the whole file
 * after each change. The constructor loads what an earlier run left; Add and Set change the list
 * and then call Commit. The saved "next" number keeps ids from being used again across runs.
 */
#include "platform/services/purchase/SandboxLedger.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace pelloran {
namespace {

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

}  // namespace

SandboxLedger::SandboxLedger(std::optional<std::filesystem::path> file) : file_(std::move(file)) {
  if (file_) Load();
}

void SandboxLedger::Load() {
  std::ifstream in(*file_);
  // A missing file is a normal first run: the list stays empty and numbering starts at 1.
  if (!in) return;
  // With exceptions off, broken JSON gives a discarded value, which fails the is_object test
  // below.
  const Json root = Json::parse(in, nullptr, false);
  if (!root.is_object() || !root.value("transactions", Json()).is_array() ||
      !root.value("next", Json()).is_number_integer()) {
    Log::Warning("the sandbox store's record " + file_->string() + " is unreadable; it starts again empty");
    return;
  }
  nextNumber_ = root["next"].get<int>();
  for (const Json& entry : root["transactions"]) {
    const auto state = StateNamed(entry.value("state", ""));
    if (!entry.value("id", Json()).is_string() || !entry.value("product", Json()).is_string() || !state) {
      Log::Warning("the sandbox store's record " + file_->string() + " holds a bad transaction: " + entry.dump());
      // The other entries are kept. The skipped one disappears from the file at the next Commit,
      // which writes only what is in memory.
      continue;
    }
    transactions_.push_back({entry["id"], entry["product"], *state});
  }
}

void SandboxLedger::Commit() const {
  if (!file_) return;
  // A failed write is only logged; the run carries on with the state in memory.
  if (!ReplaceFile(*file_, ToJson().dump() + "\n"))
    Log::Error("the sandbox store's record " + file_->string() + " could not be written: " + std::strerror(errno));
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

const SandboxTransaction& SandboxLedger::Add(const std::string& productId) {
  // With nextNumber_ at 4 the id is "sandbox-4", and the Commit below saves 5 along with it.
  transactions_.push_back({"sandbox-" + std::to_string(nextNumber_++), productId, TransactionState::Initiated});
  Commit();
  return transactions_.back();
}

// The order of states is not checked here; callers keep to it. An unknown id changes no
// transaction, yet the file is still written.
void SandboxLedger::Set(const std::string& id, TransactionState state) {
  for (auto& t : transactions_)
    if (t.id == id) t.state = state;
  Commit();
}

}  // namespace pelloran
