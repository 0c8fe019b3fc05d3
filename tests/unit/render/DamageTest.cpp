/*
 * Checks how the parts of the target to redraw are found by comparing two lists of draw items.
 * FindDamage matches the items shown last with those to show next and yields a region of
 * rectangles, plus a flag for each next item that changed. GrowToWholeItems then widens that
 * region over items that must not be drawn in part. Rectangles are sorted before comparison, since
 * their order carries no meaning.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "platform/sdl/Damage.h"

namespace pelloran::sdl {
namespace {

const SDL_Rect kTarget{0, 0, 1000, 1000};

// The key says which item it is across the two lists, while look stands for its appearance; a
// whole item must be redrawn completely once damage touches it.
DrawItem Item(uint64_t key, SDL_Rect bounds, uint64_t look = 1, bool whole = false) {
  return {key, look, bounds, whole, false};
}

using Rects = std::vector<std::tuple<int, int, int, int>>;

// The rectangles as (x, y, w, h), in order of position.
Rects Sorted(const std::vector<SDL_Rect>& rects) {
  Rects out;
  for (const SDL_Rect& r : rects) out.emplace_back(r.x, r.y, r.w, r.h);
  std::sort(out.begin(), out.end());
  return out;
}

Rects Damage(const std::vector<DrawItem>& shown, const std::vector<DrawItem>& next) {
  std::vector<bool> changed;
  return Sorted(FindDamage(shown, next, kTarget, changed).rects());
}

TEST(DamageTest, AChangedItemDamagesWhereItWasAndWhereItIs) {
  // Item 1 covers the target and lies under the move, yet it is unchanged and adds no damage of
  // its own.
  const std::vector<DrawItem> shown{Item(1, {0, 0, 1000, 1000}), Item(2, {10, 10, 20, 20}),
                                    Item(3, {500, 500, 50, 50})};
  std::vector<DrawItem> next = shown;
  next[1].bounds = {40, 10, 20, 20};
  std::vector<bool> changed;
  const DamageRegion damage = FindDamage(shown, next, kTarget, changed);
  EXPECT_EQ(Sorted(damage.rects()), (Rects{{10, 10, 20, 20}, {40, 10, 20, 20}}));
  EXPECT_EQ(changed, (std::vector<bool>{false, true, false}));
}

TEST(DamageTest, ItemsThatCameOrWentDamageTheirOwnPixelsOnly) {
  const std::vector<DrawItem> shown{Item(1, {0, 0, 100, 100}), Item(2, {200, 200, 10, 10})};
  const std::vector<DrawItem> next{Item(1, {0, 0, 100, 100}), Item(3, {600, 600, 30, 30})};
  EXPECT_EQ(Damage(shown, next), (Rects{{200, 200, 10, 10}, {600, 600, 30, 30}}));
  EXPECT_TRUE(Damage(shown, shown).empty()) << "nothing changed";
}

TEST(DamageTest, ItemsDrawnInAnotherOrderDamageTheWholeTarget) {
  // Both items keep their bounds and look, but they overlap, so swapping them changes which one is
  // on top.
  const std::vector<DrawItem> shown{Item(1, {0, 0, 10, 10}), Item(2, {5, 5, 10, 10})};
  const std::vector<DrawItem> next{shown[1], shown[0]};
  EXPECT_EQ(Damage(shown, next), (Rects{{0, 0, 1000, 1000}}));
}

TEST(DamageTest, RectanglesStayDisjointAndFew) {
  DamageRegion damage;
  damage.Add({0, 0, 10, 10});
  damage.Add({20, 0, 10, 10});
  // It spans x 5 to 25 and overlaps both squares, so all three become their bounding box, 30 wide
  // and 10 high.
  damage.Add({5, 5, 20, 2});  // bridges the two
  EXPECT_EQ(Sorted(damage.rects()), (Rects{{0, 0, 30, 10}}));
  for (int i = 0; i < 20; ++i) damage.Add({100 + 40 * i, 500, 10, 10});
  ASSERT_LE(damage.rects().size(), DamageRegion::kMaxRects);
  for (size_t i = 0; i < damage.rects().size(); ++i)
    for (size_t j = i + 1; j < damage.rects().size(); ++j)
      EXPECT_FALSE(SDL_HasIntersection(&damage.rects()[i], &damage.rects()[j])) << i << " and " << j << " overlap";
  // Merging to stay within the limit may cover more than was added, never less.
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(damage.Holds({100 + 40 * i, 500, 10, 10})) << "lost rectangle " << i;
}

// A stretched picture must not be cut by the damage: it would be sampled differently.
TEST(DamageTest, DamageGrowsOverWholeItemsItTouchesButNotOverSkippedOnes) {
  const std::vector<DrawItem> next{Item(1, {0, 0, 300, 300}, 1, true), Item(2, {400, 0, 300, 300}, 1, true)};
  DamageRegion damage;
  // The damage spans x 250 to 450 and touches both items. Growing over item 1 gives the box from
  // (0, 0) to (450, 300); item 2 is flagged as skipped, so the region stops at 450 rather than
  // reaching its right edge at 700.
  damage.Add({250, 250, 200, 20});
  GrowToWholeItems(damage, next, {false, true});
  EXPECT_TRUE(damage.Holds(next[0].bounds));
  EXPECT_FALSE(damage.Holds(next[1].bounds));
  EXPECT_EQ(Sorted(damage.rects()), (Rects{{0, 0, 450, 300}}));
}

}  // namespace
}  // namespace pelloran::sdl
