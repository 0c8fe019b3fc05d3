#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace pelloran {

enum class PrefType { Int, Float, String };

struct PrefEntry {
  std::string key;
  PrefType type;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue{};
};

class StoreDatabase;

// The player's saved data: every value is held in memory (reads never touch the disk) and
// every change is committed to the store file before the call returns.
class PrefsStore {
 public:
  PrefsStore();  // memory-only: tests, or a run where no store file could be opened
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens or creates the store file. A file that is not a readable store is moved aside (never
  // reset) and a fresh store is started; false only when no store file could be opened at all.
  bool Open(const std::filesystem::path& file);

  // A missing key, or a key holding another type, reads as the default.
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  bool HasKey(const std::string& key) const;

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  std::vector<PrefEntry> All() const;  // sorted by key
  // The last change could not be committed (it was logged, and the value is kept in memory).
  bool LastWriteFailed() const { return lastWriteFailed_; }

 private:
  const PrefEntry* Find(const std::string& key, PrefType type) const;
  void Keep(PrefEntry entry);
  void Store(PrefEntry entry);
  void Commit(bool committed, const char* action, const std::string* key);  // key: nullptr for every key

  std::unordered_map<std::string, PrefEntry> values_;
  std::unique_ptr<StoreDatabase> database_;
  bool lastWriteFailed_ = false;
};

// The store the game uses, reachable from anywhere like a platform preferences API.
class Prefs {
 public:
  static void Use(PrefsStore* store);  // not owned; nullptr gives a fresh memory-only store
  static PrefsStore& Store();
  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0.0f);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static bool HasKey(const std::string& key);
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
};

// Where the store lives: --data-dir, else $PELLORAN_DATA_DIR, else $XDG_DATA_HOME/pelloran,
// else ~/.local/share/pelloran.
std::filesystem::path DataDirectory(const std::optional<std::string>& dataDirOption);
// dataDir / "prefs.db"; the directory is created when missing.
std::filesystem::path StoreFile(const std::filesystem::path& dataDir);

}  // namespace pelloran
