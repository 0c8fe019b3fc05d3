/*
 * Checks how random numbers are made, at two levels. The pure helpers are fed fixed inputs: raw
 * bits become a float from 0 to 1, a unit value becomes an index, and halves round to even
 * integers. Random is tested through its static state, a queue of preset values and a seeded
 * generator, which the RandomDraws fixture resets around each test. A draw takes the next queued
 * value before it turns to the generator, so a test either queues exact values or looks at what a
 * seed yields.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/random/Random.h"
#include "platform/random/UnitInterval.h"

namespace pelloran {
namespace {

// The upper 24 bits are divided by 2^24 - 1, not 2^24, which is why 1.0 is reachable: 0xFFFFFEFF
// still gives 16777214 / 16777215, just below it, and 0x80000000 gives 8388608 / 16777215, just
// above one half.
TEST(RandomUnitFloat, BothEndsOfTheRawRangeAreReached) {
  EXPECT_EQ(UnitFloatFromBits(0), 0.0f);
  EXPECT_EQ(UnitFloatFromBits(0xFFFFFFFFu), 1.0f);
  EXPECT_EQ(UnitFloatFromBits(0xFFFFFF00u), 1.0f);  // the low byte does not count
  EXPECT_EQ(UnitFloatFromBits(0x000000FFu), 0.0f);
  EXPECT_EQ(UnitFloatFromBits(0x00000100u), static_cast<float>(1.0 / 16777215.0));
  EXPECT_LT(UnitFloatFromBits(0xFFFFFEFFu), 1.0f);
  EXPECT_GT(UnitFloatFromBits(0x80000000u), 0.5f);
}

TEST(RandomUnitFloat, GrowsWithTheRawBits) {
  float previous = 0.0f;
  // The counter has 64 bits because a 32-bit one would wrap round and never exceed the limit. The
  // step gives 257 samples, from 0 to 0xFFFF0100.
  for (uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 0x00FFFF01u) {
    const float v = UnitFloatFromBits(static_cast<uint32_t>(bits));
    EXPECT_GE(v, previous);
    previous = v;
  }
}

struct IndexCase {
  double v;
  int lo;
  int hi;
  int index;
};
// GoogleTest finds this by argument-dependent lookup and names a failing case with it instead of
// dumping its bytes.
void PrintTo(const IndexCase& c, std::ostream* out) { *out << c.v << " in [" << c.lo << ", " << c.hi << ")"; }

class RandomIndexFromUnit : public ::testing::TestWithParam<IndexCase> {};

TEST_P(RandomIndexFromUnit, StaysBelowTheUpperBound) {
  EXPECT_EQ(IndexFromUnit(GetParam().v, GetParam().lo, GetParam().hi), GetParam().index);
}

// The index is lo plus the whole part of v * (hi - lo), held at hi - 1: 0.25 in [3, 8) gives 3 + 1
// = 4, and 1.0 in [-5, -2) gives -3. The widest range spans 4294967295, which overflows an int;
// half of it is 2147483647.5, so the result is INT_MIN + 2147483647 = -1.
INSTANTIATE_TEST_SUITE_P(RandomCases, RandomIndexFromUnit,
                         ::testing::Values(IndexCase{0.0, 0, 10, 0}, IndexCase{1.0, 0, 10, 9}, IndexCase{0.5, 0, 10, 5},
                                           IndexCase{0.999999, 0, 10, 9}, IndexCase{0.25, 3, 8, 4},
                                           IndexCase{1.0, 4, 5, 4}, IndexCase{0.0, -5, -2, -5},
                                           IndexCase{1.0, -5, -2, -3}, IndexCase{0.5, INT_MIN, INT_MAX, -1},
                                           IndexCase{1.0, INT_MIN, INT_MAX, INT_MAX - 1},
                                           IndexCase{0.0, INT_MIN, INT_MAX, INT_MIN}));

class RandomDraws : public ::testing::Test {
 protected:
  // Values left in the queue would otherwise answer the draws of a later test, and the fixed seed
  // makes the statistical tests below repeatable.
  void SetUp() override {
    Random::ClearQueue();
    Random::Seed(20240116);
  }
  void TearDown() override { Random::ClearQueue(); }
};

TEST_F(RandomDraws, QueuedValuesComeFirstInOrderAcrossAllKindsOfDraw) {
  Random::Queue({0.0, 1.0, 0.25});
  Random::Queue({1.0, 0.0, 0.5, 1.0, 0.0});
  EXPECT_EQ(Random::QueuedCount(), 8u);
  EXPECT_EQ(Random::Value(), 0.0f);
  EXPECT_EQ(Random::Value(), 1.0f);
  EXPECT_EQ(Random::Value(), 0.25f);
  EXPECT_EQ(Random::Range(3, 8), 7);  // v = 1 takes hi - 1
  EXPECT_EQ(Random::Range(3, 8), 3);
  EXPECT_EQ(Random::Range(-10, 10), 0);
  EXPECT_EQ(Random::Range(2.0f, 4.0f), 4.0f);  // v = 1 reaches the top of a float range
  EXPECT_EQ(Random::Range(2.0f, 4.0f), 2.0f);
  EXPECT_EQ(Random::QueuedCount(), 0u);
}

// An int range with hi <= lo returns lo without taking a queued value, so 0.75 is still there for
// the last draw: 0.75 * 4 = 3.
TEST_F(RandomDraws, AnEmptyIntRangeReturnsItsMinimumAndKeepsTheQueue) {
  Random::Queue({0.75});
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(9, 2), 9);
  EXPECT_EQ(Random::QueuedCount(), 1u);
  EXPECT_EQ(Random::Range(0, 4), 3);
}

TEST_F(RandomDraws, FloatRangeScalesTheQueuedValue) {
  Random::Queue({0.25, 0.5});
  EXPECT_FLOAT_EQ(Random::Range(10.0f, 20.0f), 12.5f);
  EXPECT_FLOAT_EQ(Random::Range(-1.0f, 1.0f), 0.0f);
}

TEST_F(RandomDraws, ValuesOutsideTheUnitIntervalAreNotQueued) {
  Random::Queue({0.5});
  // A batch is queued whole or not at all: 0.2 is valid, yet the count below stays at 1.
  EXPECT_THROW(Random::Queue({0.2, 1.5}), std::invalid_argument);
  EXPECT_THROW(Random::Queue({-0.1}), std::invalid_argument);
  // NaN compares false with both bounds, so a test for v < 0 or v > 1 would let it through.
  EXPECT_THROW(Random::Queue({std::nan("")}), std::invalid_argument);
  EXPECT_EQ(Random::QueuedCount(), 1u);
  Random::ClearQueue();
  EXPECT_EQ(Random::QueuedCount(), 0u);
}

// Interleaves the three kinds of draw, 60 in all, so that a difference in any of them shows. Ints
// and floats convert to double exactly, which lets callers compare the results with ==.
std::vector<double> MixedDraws() {
  std::vector<double> draws;
  for (int i = 0; i < 20; ++i) {
    draws.push_back(Random::Value());
    draws.push_back(Random::Range(0, 1000));
    draws.push_back(Random::Range(-5.0f, 5.0f));
  }
  return draws;
}

TEST_F(RandomDraws, TheSameSeedGivesTheSameDraws) {
  Random::Seed(7);
  const std::vector<double> first = MixedDraws();
  Random::Seed(7);
  EXPECT_EQ(MixedDraws(), first);
  Random::Seed(8);
  EXPECT_NE(MixedDraws(), first);
  // The low 32 bits equal those of seed 7, so a generator seeded from them alone would repeat the
  // first sequence.
  Random::Seed(7 + (uint64_t{1} << 32));  // the high half of the seed counts too
  EXPECT_NE(MixedDraws(), first);
}

TEST_F(RandomDraws, IntRangesIncludeTheLowerAndExcludeTheUpperBound) {
  std::set<int> seen;
  for (int i = 0; i < 3000; ++i) seen.insert(Random::Range(0, 3));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  for (int i = 0; i < 1000; ++i) {
    const int v = Random::Range(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
  }
}

TEST_F(RandomDraws, FloatDrawsStayInsideTheirRange) {
  for (int i = 0; i < 10000; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    // Reversed float bounds interpolate downwards from 5 to 1, unlike a reversed int range, which
    // returns its first bound.
    const float r = Random::Range(5.0f, 1.0f);
    ASSERT_GE(r, 1.0f);
    ASSERT_LE(r, 5.0f);
  }
}

struct Halfway {
  double v;
  double rounded;
};
void PrintTo(const Halfway& c, std::ostream* out) { *out << c.v; }

class RandomRoundHalfEven : public ::testing::TestWithParam<Halfway> {};

TEST_P(RandomRoundHalfEven, RoundsHalvesToTheEvenInteger) {
  const double r = RoundHalfEven(GetParam().v);
  EXPECT_EQ(r, GetParam().rounded);
  // Zero and negative zero compare equal, so the sign of the -0.5 case needs its own check.
  EXPECT_EQ(std::signbit(r), std::signbit(GetParam().rounded));
}

// At 1e15 doubles are 0.125 apart, so the last two cases are exact halves: 1e15 + 0.5 goes down to
// the even 1e15, and 1e15 + 1.5 goes up to 1e15 + 2.
INSTANTIATE_TEST_SUITE_P(RandomCases, RandomRoundHalfEven,
                         ::testing::Values(Halfway{0.5, 0.0}, Halfway{1.5, 2.0}, Halfway{2.5, 2.0}, Halfway{3.5, 4.0},
                                           Halfway{7.5, 8.0}, Halfway{-0.5, -0.0}, Halfway{-1.5, -2.0},
                                           Halfway{-2.5, -2.0}, Halfway{0.49999999, 0.0}, Halfway{2.5000001, 3.0},
                                           Halfway{2.6, 3.0}, Halfway{-2.6, -3.0}, Halfway{7.0, 7.0}, Halfway{0.0, 0.0},
                                           Halfway{15.0, 15.0}, Halfway{1e15 + 0.5, 1e15},
                                           Halfway{1e15 + 1.5, 1e15 + 2}));

}  // namespace
}  // namespace pelloran
