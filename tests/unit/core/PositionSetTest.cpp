// The pass sets: positions across word and summary boundaries come back in ascending order, and an
// emptied word no longer shows in the walk.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/PositionSet.h"

namespace pelloran {
namespace {

std::vector<uint32_t> Walk(const PositionSet& set) {
  std::vector<uint32_t> seen;
  set.ForEach([&](uint32_t position) { seen.push_back(position); });
  return seen;
}

TEST(PositionSetTest, WalksWhatItHoldsInAscendingOrderAcrossWordsAndSummaries) {
  PositionSet set;
  const std::vector<uint32_t> inserted = {4096, 0, 63, 64, 127, 4095, 9000, 1, 64};
  for (const uint32_t p : inserted) set.Insert(p);
  EXPECT_EQ(Walk(set), (std::vector<uint32_t>{0, 1, 63, 64, 127, 4095, 4096, 9000}));
  for (const uint32_t p : {63u, 64u, 9000u}) set.Erase(p);
  EXPECT_EQ(Walk(set), (std::vector<uint32_t>{0, 1, 127, 4095, 4096}));
  EXPECT_TRUE(set.Contains(4095));
  EXPECT_FALSE(set.Contains(64));
  EXPECT_FALSE(set.Contains(1'000'000));
  set.Erase(1'000'000);  // beyond what it ever held: nothing to do
  set.Clear();
  EXPECT_TRUE(Walk(set).empty());
}

// Against a std::set under a long seeded run of inserts and erases, as sleeping and waking
// components give them.
TEST(PositionSetTest, AgreesWithAnOrderedSetUnderManyChanges) {
  PositionSet set;
  std::set<uint32_t> expected;
  uint64_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    const auto position = static_cast<uint32_t>((state >> 33) % 5000);
    if ((state >> 20) & 1) {
      set.Insert(position);
      expected.insert(position);
    } else {
      set.Erase(position);
      expected.erase(position);
    }
  }
  EXPECT_EQ(Walk(set), std::vector<uint32_t>(expected.begin(), expected.end()));
}

}  // namespace
}  // namespace pelloran
