#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelloran {

// A set of small positions, visited in ascending order. The frame passes keep one per pass: a
// component that falls asleep or wakes changes one bit, and a pass looks only at the words that
// hold a position, so a board of sleeping boxes costs its passes next to nothing.
class PositionSet {
 public:
  void Clear() {
    words_.clear();
    summary_.clear();
  }

  void Insert(uint32_t position) {
    const uint32_t word = position / kBits;
    if (word >= words_.size()) {
      words_.resize(word + 1, 0);
      summary_.resize(word / kBits + 1, 0);
    }
    words_[word] |= Bit(position);
    summary_[word / kBits] |= Bit(word);
  }

  void Erase(uint32_t position) {
    const uint32_t word = position / kBits;
    if (word >= words_.size()) return;
    words_[word] &= ~Bit(position);
    if (words_[word] == 0) summary_[word / kBits] &= ~Bit(word);
  }

  bool Contains(uint32_t position) const {
    const uint32_t word = position / kBits;
    return word < words_.size() && (words_[word] & Bit(position)) != 0;
  }

  template <class Visit>
  void ForEach(const Visit& visit) const {
    for (std::size_t s = 0; s < summary_.size(); ++s)
      for (uint64_t held = summary_[s]; held != 0; held &= held - 1) {
        const std::size_t word = s * kBits + static_cast<std::size_t>(std::countr_zero(held));
        for (uint64_t bits = words_[word]; bits != 0; bits &= bits - 1)
          visit(static_cast<uint32_t>(word * kBits + static_cast<std::size_t>(std::countr_zero(bits))));
      }
  }

 private:
  static constexpr uint32_t kBits = 64;
  static uint64_t Bit(uint32_t index) { return uint64_t{1} << (index % kBits); }

  std::vector<uint64_t> words_;
  std::vector<uint64_t> summary_;  // a bit for each word that holds a position
};

}  // namespace pelloran
