/*
 * Gives the whole game one current store, reached through static calls that pass their arguments
 * straight on to it. Use chooses the store and keeps only a plain pointer, so the owner must keep
 * it alive until another is put in its place.
 */
#include <memory>

#include "platform/store/PrefsStore.h"

namespace pelloran {
namespace {

// With no store installed the game still runs, on a memory-only store of its own.
std::unique_ptr<PrefsStore>& MemoryStore() {
  static std::unique_ptr<PrefsStore> store = std::make_unique<PrefsStore>();
  return store;
}

PrefsStore*& Current() {
  // The first call creates the memory store, so the pointer is never null.
  static PrefsStore* current = MemoryStore().get();
  return current;
}

}  // namespace

void Prefs::Use(PrefsStore* store) {
  // Null brings back a memory store, but a new and empty one. The old one is destroyed here, so a
  // reference to it from Store() must not be used afterwards.
  if (!store) {
    MemoryStore() = std::make_unique<PrefsStore>();
    store = MemoryStore().get();
  }
  Current() = store;
}

PrefsStore& Prefs::Store() { return *Current(); }
int Prefs::GetInt(const std::string& key, int def) { return Store().GetInt(key, def); }
int Prefs::GetInt(const PrefKey& key, int def) { return Store().GetInt(key, def); }
float Prefs::GetFloat(const std::string& key, float def) { return Store().GetFloat(key, def); }
std::string Prefs::GetString(const std::string& key, const std::string& def) { return Store().GetString(key, def); }
bool Prefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void Prefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
void Prefs::SetInt(const PrefKey& key, int value) { Store().SetInt(key, value); }
void Prefs::SetFloat(const std::string& key, float value) { Store().SetFloat(key, value); }
void Prefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
void Prefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void Prefs::DeleteAll() { Store().DeleteAll(); }

}  // namespace pelloran
