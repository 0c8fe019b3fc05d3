/*
 * Compares two draw lists by key and gathers the pixels to repaint in a few disjoint rectangles.
 * FindDamage walks the new list in drawing order, and GrowToWholeItems can then widen the result
 * until no whole item is cut. Both go through DamageRegion::Add, which restores disjointness and
 * the size limit after each rectangle.
 */
#include "platform/sdl/Damage.h"

#include <limits>
#include <unordered_map>

namespace pelloran::sdl {
namespace {

int64_t Area(const SDL_Rect& rect) { return static_cast<int64_t>(rect.w) * rect.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{};
  SDL_UnionRect(&a, &b, &out);
  return out;
}

}  // namespace

void DamageRegion::Add(SDL_Rect rect) {
  if (rect.w <= 0 || rect.h <= 0) return;
  for (size_t i = 0; i < rects_.size();) {
    if (SDL_HasIntersection(&rects_[i], &rect)) {
      rect = Union(rect, rects_[i]);
      rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;  // the grown rectangle may now reach one that was checked
    } else {
      ++i;
    }
  }
  rects_.push_back(rect);
  if (rects_.size() > kMaxRects) MergeClosest();
}

// The two rectangles whose bounding box adds the least area become that box.
void DamageRegion::MergeClosest() {
  size_t first = 0, second = 1;
  // The rectangles are disjoint, so the added area is not negative: two 10 x 10 squares with a gap
  // of 10 between them add 300 - 200 = 100.
  int64_t best = std::numeric_limits<int64_t>::max();
  for (size_t i = 0; i < rects_.size(); ++i)
    for (size_t j = i + 1; j < rects_.size(); ++j)
      if (const int64_t added = Area(Union(rects_[i], rects_[j])) - Area(rects_[i]) - Area(rects_[j]); added < best)
        best = added, first = i, second = j;
  const SDL_Rect merged = Union(rects_[first], rects_[second]);
  // `second` is the larger index; erasing it first keeps `first` valid.
  rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(second));
  rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(first));
  // The box may overlap other rectangles, so it goes back through Add. Each merge removes at least
  // one rectangle, which ends the recursion.
  Add(merged);
}

bool DamageRegion::Touches(const SDL_Rect& rect) const {
  for (const SDL_Rect& r : rects_)
    if (SDL_HasIntersection(&r, &rect)) return true;
  return false;
}

// Rectangles that only abut stay separate, so one spanning both is touched but not held.
bool DamageRegion::Holds(const SDL_Rect& rect) const {
  for (const SDL_Rect& r : rects_)
    if (r.x <= rect.x && r.y <= rect.y && r.x + r.w >= rect.x + rect.w && r.y + r.h >= rect.y + rect.h) return true;
  return false;
}

DamageRegion FindDamage(std::span<const DrawItem> shown, std::span<const DrawItem> next, const SDL_Rect& target,
                        std::vector<bool>& changed) {
  changed.assign(next.size(), true);
  std::unordered_map<uint64_t, size_t> before;
  before.reserve(shown.size());
  // For a repeated key emplace keeps the first position; the later ones stay unmatched and are
  // damaged as gone.
  for (size_t i = 0; i < shown.size(); ++i) before.emplace(shown[i].key, i);
  std::vector<bool> matched(shown.size());
  DamageRegion damage;
  size_t last = 0;
  for (size_t i = 0; i < next.size(); ++i) {
    const DrawItem& item = next[i];
    const auto found = before.find(item.key);
    if (found == before.end()) {
      damage.Add(item.bounds);
      continue;
    }
    const DrawItem& old = shown[found->second];
    // `last` is the position in `shown` of the latest match. Going from A B C to A C B finds C at
    // 2, then B at 1, and damages everything; merely dropping B finds 0, then 2, and does not.
    if (found->second < last) {  // drawn in another order: what covers what may have changed anywhere
      damage = {};
      damage.Add(target);
      return damage;
    }
    last = found->second;
    matched[found->second] = true;
    changed[i] = item.settling || old.look != item.look || !SDL_RectEquals(&old.bounds, &item.bounds);
    if (changed[i]) {
      // The old place must be repainted without the item, the new one with it.
      damage.Add(old.bounds);
      damage.Add(item.bounds);
    }
  }
  for (size_t i = 0; i < shown.size(); ++i)
    if (!matched[i]) damage.Add(shown[i].bounds);
  return damage;
}

void GrowToWholeItems(DamageRegion& damage, std::span<const DrawItem> next, const std::vector<bool>& skipped) {
  // Growing may reach an item already passed, so passes repeat until one adds nothing. An item
  // once held stays held, because rectangles are only replaced by boxes around them, so this ends.
  for (bool grown = true; grown;) {
    grown = false;
    for (size_t i = 0; i < next.size(); ++i)
      if (next[i].whole && !(i < skipped.size() && skipped[i]) && damage.Touches(next[i].bounds) &&
          !damage.Holds(next[i].bounds)) {
        damage.Add(next[i].bounds);
        grown = true;
      }
  }
}

}  // namespace pelloran::sdl
