/*
 * Turns a list of changes into bytes and back, field by field, in the byte order of the machine.
 * EncodeChanges writes a 32-bit count, then for each change its kind byte, the key behind its
 * 32-bit length, and for Set a type byte and the value; DeleteAll is its kind byte alone. Deleting
 * "ab" thus takes 4 + 1 + 4 + 2 = 11 bytes. DecodeChanges takes the same steps through a Reader,
 * so the two must change together.
 */
#include "platform/store/PrefChange.h"

#include <cstring>

namespace pelloran {
namespace {

template <class T>
void Put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void PutText(std::string& out, const std::string& text) {
  Put(out, static_cast<uint32_t>(text.size()));
  out.append(text);
}

// Reads from a byte range, failing (and staying failed) at the first read past its end.
class Reader {
 public:
  Reader(const char* data, size_t size) : at_(data), end_(data + size) {}
  template <class T>
  bool Get(T& value) {
    // Compares with the bytes left, since moving at_ first could take it past the end of the
    // range.
    if (static_cast<size_t>(end_ - at_) < sizeof value) return false;
    std::memcpy(&value, at_, sizeof value);
    at_ += sizeof value;
    return true;
  }
  bool GetText(std::string& text) {
    uint32_t size = 0;
    // The length is checked before the text is copied, so a damaged one cannot cause a huge
    // allocation.
    if (!Get(size) || static_cast<size_t>(end_ - at_) < size) return false;
    text.assign(at_, size);
    at_ += size;
    return true;
  }
  bool AtEnd() const { return at_ == end_; }

 private:
  const char* at_;
  const char* end_;
};

bool GetValue(Reader& in, PrefEntry& entry) {
  uint8_t type = 0;
  if (!in.Get(type)) return false;
  switch (type) {
    case 1:
      entry.type = PrefType::Int;
      return in.Get(entry.intValue);
    case 2:
      entry.type = PrefType::Float;
      return in.Get(entry.floatValue);
    case 3:
      entry.type = PrefType::String;
      return in.GetText(entry.stringValue);
  }
  return false;
}

void PutValue(std::string& out, const PrefEntry& entry) {
  switch (entry.type) {
    case PrefType::Int:
      Put(out, uint8_t{1});
      Put(out, entry.intValue);
      break;
    case PrefType::Float:
      Put(out, uint8_t{2});
      Put(out, entry.floatValue);
      break;
    case PrefType::String:
      Put(out, uint8_t{3});
      PutText(out, entry.stringValue);
      break;
  }
}

}  // namespace

void EncodeChanges(const std::vector<PrefChange>& changes, std::string& out) {
  Put(out, static_cast<uint32_t>(changes.size()));
  for (const PrefChange& change : changes) {
    Put(out, static_cast<uint8_t>(change.kind));
    if (change.kind == PrefChange::Kind::DeleteAll) continue;
    PutText(out, change.entry.key);
    if (change.kind == PrefChange::Kind::Set) PutValue(out, change.entry);
  }
}

bool StartsLikeChanges(const char* data, size_t size) {
  Reader in(data, size);
  uint32_t count = 0;
  uint8_t kind = 0;
  // Every change takes at least its kind byte, so a count above size cannot be true. An empty list
  // passes here even with bytes behind it; DecodeChanges refuses those.
  if (!in.Get(count) || count > size) return false;
  return count == 0 || (in.Get(kind) && kind >= 1 && kind <= 3);
}

std::optional<std::vector<PrefChange>> DecodeChanges(const char* data, size_t size) {
  Reader in(data, size);
  uint32_t count = 0;
  if (!in.Get(count) || count > size) return std::nullopt;
  // Allocates the whole list at once, which the limit on count keeps in proportion to the input.
  std::vector<PrefChange> changes(count);
  for (PrefChange& change : changes) {
    uint8_t kind = 0;
    if (!in.Get(kind) || kind < 1 || kind > 3) return std::nullopt;
    change.kind = static_cast<PrefChange::Kind>(kind);
    if (change.kind == PrefChange::Kind::DeleteAll) continue;
    if (!in.GetText(change.entry.key)) return std::nullopt;
    if (change.kind == PrefChange::Kind::Set && !GetValue(in, change.entry)) return std::nullopt;
  }
  if (!in.AtEnd()) return std::nullopt;
  return changes;
}

}  // namespace pelloran
