#include <vector>

#include "platform/sdl/Renderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace pelloran::sdl {
namespace {

template <class T>
bool Has(const GameObject& object) {
  const auto* component = object.GetComponent<T>();
  return component && component->enabled();
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
         outer.y + outer.h >= inner.y + inner.h;
}

}  // namespace

std::vector<SDL_Rect> Around(const SDL_Rect& rect, const SDL_Rect& hole) {
  SDL_Rect inside{};
  if (!SDL_IntersectRect(&rect, &hole, &inside)) return {rect};
  const int bottom = rect.y + rect.h, right = rect.x + rect.w;
  const int insideBottom = inside.y + inside.h, insideRight = inside.x + inside.w;
  const SDL_Rect bands[] = {{rect.x, rect.y, rect.w, inside.y - rect.y},
                            {rect.x, insideBottom, rect.w, bottom - insideBottom},
                            {rect.x, inside.y, inside.x - rect.x, inside.h},
                            {insideRight, inside.y, right - insideRight, inside.h}};
  std::vector<SDL_Rect> parts;
  for (const SDL_Rect& band : bands)
    if (!SDL_RectEmpty(&band)) parts.push_back(band);
  return parts;
}

// A later item's opaque part is copied over whatever lies under it, so the pixels of an
// item inside it are never seen. A whole item (stretched, turned, text) cannot be cut: it
// is left out only when all of it lies inside.
void Renderer::FindCovers(std::span<const DrawItem> items, const std::vector<bool>& skipped) {
  covers_.assign(items.size(), SDL_Rect{});
  std::vector<SDL_Rect> above;
  for (size_t i = items.size(); i-- > 0;) {
    const DrawItem& item = items[i];
    int hidden = 0;
    for (const SDL_Rect& opaque : above) {
      SDL_Rect part{};
      if (!SDL_IntersectRect(&opaque, &item.bounds, &part) || (item.whole && !SDL_RectEquals(&part, &item.bounds)))
        continue;
      if (part.w * part.h > hidden) hidden = part.w * part.h, covers_[i] = opaque;
    }
    if (!SDL_RectEmpty(&item.opaque) && !(i < skipped.size() && skipped[i])) above.push_back(item.opaque);
  }
}

const SDL_Rect* Renderer::CoverOfItem() const {
  if (item_ == 0 || item_ > covers_.size() || SDL_RectEmpty(&covers_[item_ - 1])) return nullptr;
  return &covers_[item_ - 1];
}

// A full-screen opaque background overwrites every pixel of the canvas: clearing it
// first would be a frame's worth of memory written for nothing. The bars beside the
// canvas are always cleared when the whole frame is drawn.
void Renderer::ClearBehind() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  const SDL_Rect canvas = Bounds(view_, {0, 0, kCanvasSize.x, kCanvasSize.y});
  FirstDraw first = FirstDraw::Nothing;
  for (GameObject* root : RootsInDrawOrder())
    if ((first = FirstDrawOf(*root, PlacementOf(*root), canvas)) != FirstDraw::Nothing) break;
  if (damage_) {  // only the damaged rectangles are drawn again: only they are cleared
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (first != FirstDraw::Cover)
      for (const SDL_Rect& rect : damage_->rects()) SDL_RenderFillRect(renderer_, &rect);
    return;
  }
  if (first != FirstDraw::Cover) {
    SDL_RenderClear(renderer_);
    return;
  }
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const int bottom = canvas.y + canvas.h, right = canvas.x + canvas.w;
  const SDL_Rect bars[] = {{0, 0, width, canvas.y},
                           {0, bottom, width, height - bottom},
                           {0, canvas.y, canvas.x, canvas.h},
                           {right, canvas.y, width - right, canvas.h}};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
}

// What an object's subtree draws first, in drawing order.
Renderer::FirstDraw Renderer::FirstDrawOf(GameObject& object, const Placement& placement, const SDL_Rect& canvas) {
  if (!object.activeSelf()) return FirstDraw::Nothing;
  if (object.GetComponent<Animator>()) return FirstDraw::Other;  // a pose may move or fade it
  if (Has<Image>(object) || Has<SpriteRenderer>(object) || Has<Text>(object))
    return CoversOpaquely(object, placement, canvas) ? FirstDraw::Cover : FirstDraw::Other;
  if (Has<Mask>(object) || Has<ScrollRect>(object)) return FirstDraw::Other;
  for (const auto& child : object.children())
    if (const FirstDraw first = FirstDrawOf(*child, ChildPlacement(placement, *child), canvas);
        first != FirstDraw::Nothing)
      return first;
  return FirstDraw::Nothing;
}

// An image whose sprite has no transparent pixel, at full alpha, copied upright over the whole canvas.
bool Renderer::CoversOpaquely(const GameObject& object, const Placement& placement, const SDL_Rect& canvas) {
  const auto* image = object.GetComponent<Image>();
  if (!image || !image->enabled() || image->sprite.empty() || image->preserveAspect || image->color.a < 1) return false;
  if (image->fillMethod != Image::FillMethod::None && image->fillAmount < 1) return false;
  const Affine toPixels = view_ * placement.toCanvas;
  if (!DrawsUpright(toPixels) || !Contains(Snapped(toPixels, {0, 0, placement.size.x, placement.size.y}), canvas))
    return false;
  const SDL_Point pixels = PixelSize(toPixels, placement.size.x, placement.size.y);
  const SpriteTexture sprite = sprites_.Get(image->sprite.path, pixels.x, pixels.y);
  SDL_Rect whole{0, 0, 0, 0};
  if (sprite.texture) SDL_QueryTexture(sprite.texture, nullptr, nullptr, &whole.w, &whole.h);
  return sprite.texture && SDL_RectEquals(&sprite.opaque, &whole);
}

}  // namespace pelloran::sdl
