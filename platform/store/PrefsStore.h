#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/store/PrefChange.h"
#include "platform/store/PrefKey.h"
#include "platform/store/SaveBackend.h"

namespace pelloran {

// The player's saved data. Every value is held in memory (reads never touch the disk). Several
// changes made in one step of the game are one commit (Transaction), which the store hands to its
// backend to keep (SaveBackend): on the desktop a journal that a kill cannot lose, then SQLite.
class PrefsStore {
 public:
  using Notice = StoreNotice;
  // A notice that shows for a few seconds, not for as long as it holds.
  static bool Passing(Notice notice) { return notice == Notice::SavedAgain || notice == Notice::WritesLost; }

  PrefsStore();   // memory-only: tests of the game
  ~PrefsStore();  // saves what it can of what is pending
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // Opens or creates the store file with the backend of this build (SaveBackendFor). A damaged file
  // gives up the rows that still read, which go into a fresh store before it is moved aside. A store
  // that cannot be opened for writing is read, so the player sees their progress, and changes last
  // for this run only. True when changes are saved.
  bool Open(const std::filesystem::path& file);
  // Loads the values from `backend`, which keeps every later commit; true when changes are saved.
  bool Open(std::unique_ptr<SaveBackend> backend);

  // A missing key, or a key holding another type, reads as the default.
  int GetInt(const std::string& key, int def = 0) const;
  int GetInt(const PrefKey& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  bool HasKey(const std::string& key) const;

  void SetInt(const std::string& key, int value);
  void SetInt(const PrefKey& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Changes between the outermost Begin and its End are one commit: after a kill, all of them
  // or none. They show in reads at once.
  void BeginTransaction();
  void EndTransaction();

  std::vector<PrefEntry> All() const;  // sorted by key
  // The last commit is not safe against a kill of the game: the store is read-only or missing, or
  // the journal was full (it is still saved while the game runs). Logged when it happens.
  bool LastWriteFailed() const { return lastWriteFailed_; }
  // Waits for the backend to try everything committed so far (on the desktop, its writer thread);
  // true when all of it is kept.
  bool Flush();
  Notice notice() const { return backend_->notice(); }
  // The notice in words for the player; empty for None.
  static std::string NoticeText(Notice notice);

 private:
  template <class Key>
  const PrefEntry* Find(const Key& key, PrefType type) const;
  // In a store in memory, an int already held changes in place; true when it did.
  template <class Key>
  bool SetHeldInt(const Key& key, int value);
  void Change(PrefChange change);
  void Commit();
  void Load(SavedState state);

  std::unordered_map<std::string, PrefEntry, PrefKeyHash, PrefKeyEqual> values_;
  std::unique_ptr<SaveBackend> backend_;
  SaveMode mode_ = SaveMode::Memory;
  std::vector<PrefChange> pending_;  // of the open transaction
  int transactionDepth_ = 0;
  uint64_t nextSequence_ = 1;
  bool lastWriteFailed_ = false;
};

// The store the game uses, reachable from anywhere like a platform preferences API.
class Prefs {
 public:
  static void Use(PrefsStore* store);  // not owned; nullptr gives a fresh memory-only store
  static PrefsStore& Store();
  static int GetInt(const std::string& key, int def = 0);
  static int GetInt(const PrefKey& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0.0f);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static bool HasKey(const std::string& key);
  static void SetInt(const std::string& key, int value);
  static void SetInt(const PrefKey& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Makes the changes of its scope one commit of the installed store.
  class Transaction {
   public:
    Transaction() : store_(Store()) { store_.BeginTransaction(); }
    ~Transaction() { store_.EndTransaction(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

   private:
    PrefsStore& store_;
  };
};

// Where the store lives: --data-dir, else $PELLORAN_DATA_DIR, else $XDG_DATA_HOME/pelloran,
// else ~/.local/share/pelloran.
std::filesystem::path DataDirectory(const std::optional<std::string>& dataDirOption);
// dataDir / "prefs.db"; the directory is created when missing.
std::filesystem::path StoreFile(const std::filesystem::path& dataDir);

}  // namespace pelloran
