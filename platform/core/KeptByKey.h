#pragma once
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace pelloran {

// Values made from files, kept by key for the life of the process and made again when the
// value kept no longer fits what is on disk. Tests make files in fresh temporary folders, so
// beyond a number of keys it starts afresh rather than grow.
template <class T>
class KeptByKey {
 public:
  // The value kept under key when current(value) holds; else make()'s, which is kept from then on.
  // What make() throws goes to the caller and nothing is kept.
  template <class Current, class Make>
  std::shared_ptr<const T> Get(const std::string& key, Current current, Make make) {
    const std::lock_guard lock(mutex_);
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
      if (current(*it->second)) return it->second;
      entries_.erase(it);
    }
    std::shared_ptr<const T> made = make();
    if (entries_.size() >= kMaxEntries) entries_.clear();
    entries_.emplace(key, made);
    return made;
  }

 private:
  static constexpr size_t kMaxEntries = 512;
  std::mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<const T>> entries_;
};

}  // namespace pelloran
