#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace pelloran {

// A store key whose hash is worked out once: the counters that every spin reads and writes are
// found without hashing their names again.
class PrefKey {
 public:
  explicit PrefKey(std::string name) : name_(std::move(name)), hash_(std::hash<std::string_view>{}(name_)) {}
  const std::string& name() const { return name_; }
  std::size_t hash() const { return hash_; }

 private:
  std::string name_;
  std::size_t hash_;
};

// The store's map finds a key by its name or by a PrefKey alike. Not noexcept, so that the map
// keeps each entry's hash and never works one out again while it walks a bucket.
struct PrefKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  std::size_t operator()(const PrefKey& key) const { return key.hash(); }
};

struct PrefKeyEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return a == b; }
  bool operator()(const PrefKey& a, std::string_view b) const { return a.name() == b; }
  bool operator()(std::string_view a, const PrefKey& b) const { return a == b.name(); }
};

}  // namespace pelloran
