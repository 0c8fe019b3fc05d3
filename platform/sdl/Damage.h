#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace pelloran::sdl {

// One thing a frame draws (an image, a sprite, a label, a masked layer): which
// it is, a fingerprint of everything its pixels depend on, and the pixels it may
// touch. A `whole` item must be drawn without a clip cutting it (a stretched copy
// samples differently when cut); a `settling` one looks different next frame
// though its inputs stay (a sprite drawn from another size's texture); a `faded` one
// is drawn with a tint or a fade, which the window may draw through a copy. `opaque`
// is the part of its pixels it overwrites whatever lies under them.
struct DrawItem {
  uint64_t key = 0;
  uint64_t look = 0;
  SDL_Rect bounds{};
  bool whole = false;
  bool settling = false;
  bool faded = false;
  SDL_Rect opaque{};
};

// The pixels one component may touch, and how it must be drawn (as in DrawItem).
struct Footprint {
  SDL_Rect bounds{};
  bool whole = false;
  bool settling = false;
  SDL_Rect opaque{};
};

// Disjoint pixel rectangles of the target that must be drawn again: a rectangle
// that overlaps another is merged with it into their bounding box, so no pixel is
// drawn twice, and at most kMaxRects are kept (the closest ones are merged).
class DamageRegion {
 public:
  static constexpr size_t kMaxRects = 8;

  void Add(SDL_Rect rect);
  bool Touches(const SDL_Rect& rect) const;
  // Whether the rectangle lies inside one of the region's rectangles.
  bool Holds(const SDL_Rect& rect) const;
  bool empty() const { return rects_.empty(); }
  const std::vector<SDL_Rect>& rects() const { return rects_; }

 private:
  void MergeClosest();

  std::vector<SDL_Rect> rects_;
};

// What must be drawn again for the target to show `next` when it shows `shown`:
// the old and new pixels of every item that changed, came or went. Items that kept
// their look but are drawn in another order than before make the whole `target`
// damaged. `changed` gets, for each item of `next`, whether it came or changed.
DamageRegion FindDamage(std::span<const DrawItem> shown, std::span<const DrawItem> next, const SDL_Rect& target,
                        std::vector<bool>& changed);
// Grows the damage until every whole item of `next` that it touches lies inside one of
// its rectangles, leaving out the items flagged in `skipped` (they are not drawn).
void GrowToWholeItems(DamageRegion& damage, std::span<const DrawItem> next, const std::vector<bool>& skipped);

}  // namespace pelloran::sdl
