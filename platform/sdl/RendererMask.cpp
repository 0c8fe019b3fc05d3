#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/Renderer.h"
#include "platform/sdl/SvgRaster.h"

namespace pelloran::sdl {
namespace {

// Keeps what lies inside the ellipse inscribed in the mask's rectangle, with a
// one-pixel soft edge; `toPixels` maps the mask's local units to the layer's pixels.
void CutEllipse(std::vector<uint32_t>& pixels, int width, int height, const Affine& toPixels, Vec2 size) {
  const Affine toLocal = toPixels.Inverse();
  const Decomposed d = Decompose(toPixels);
  const float radius = std::min(size.x * d.scaleX, size.y * d.scaleY) / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t& p = pixels[static_cast<size_t>(y) * width + x];
      const Vec2 local = toLocal.Apply({x + 0.5f, y + 0.5f});
      const float u = local.x / size.x * 2 - 1, v = local.y / size.y * 2 - 1;
      const float coverage = std::clamp((1 - std::sqrt(u * u + v * v)) * radius + 0.5f, 0.0f, 1.0f);
      const auto alpha = static_cast<uint32_t>(std::lround((p >> 24) * coverage));
      p = (alpha << 24) | (p & 0x00FFFFFF);
    }
  }
}

}  // namespace

// The children are drawn into a layer of their own, cut round, and laid over the frame.
void Renderer::DrawMaskedChildren(GameObject& object, const Placement& placement, const Context& context) {
  if (record_) return RecordMaskedChildren(object, placement, context);
  if (!TakeItem()) return;
  const Affine toPixels = context.view * placement.toCanvas;
  if (!toPixels.Invertible() || placement.size.x <= 0 || placement.size.y <= 0) return;
  const auto box = Intersect(context.clip, Bounds(toPixels, {0, 0, placement.size.x, placement.size.y}));
  if (box->w <= 0 || box->h <= 0) return;
  if (damage_ && !damage_->Touches(*box)) return;
  // The layer is whole whatever part of it is drawn again.
  const DamageRegion* damage = damage_;
  damage_ = nullptr;
  SDL_Texture* layer = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box->w, box->h);
  if (layer) DrawMaskLayer(object, placement, context, *box, layer);
  damage_ = damage;
  if (!layer) return;
  SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(layer, ToByte(context.alpha));
  InDamage(
      context.clip, [&] { return *box; },
      [&](const std::optional<SDL_Rect>& clip) {
        ApplyClip(renderer_, clip);
        SDL_RenderCopy(renderer_, layer, nullptr, &*box);
      });
  SDL_DestroyTexture(layer);
}

void Renderer::DrawMaskLayer(GameObject& object, const Placement& placement, const Context& context,
                             const SDL_Rect& box, SDL_Texture* layer) {
  const Affine toPixels = context.view * placement.toCanvas;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, layer);
  ApplyClip(renderer_, std::nullopt);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  const Affine shift = Affine::Translate(static_cast<float>(-box.x), static_cast<float>(-box.y));
  // The layer's own items are one item of the frame: all of them are drawn.
  const size_t item = item_;
  const std::vector<bool>* select = select_;
  const bool selected = selected_;
  Select(nullptr, true);
  std::vector<SDL_Rect> covers;  // the frame's, not the layer's
  covers.swap(covers_);
  DrawChildren(object, placement, {shift * context.view, 1, SDL_Rect{0, 0, box.w, box.h}});
  covers.swap(covers_);
  item_ = item;
  Select(select, selected);

  // Drawn over transparent black, the layer holds colour times alpha.
  std::vector<uint32_t> pixels(static_cast<size_t>(box.w) * box.h);
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), box.w * 4);
  Unpremultiply(pixels.data(), pixels.size());
  CutEllipse(pixels, box.w, box.h, shift * toPixels, placement.size);
  SDL_UpdateTexture(layer, nullptr, pixels.data(), box.w * 4);
  SDL_SetRenderTarget(renderer_, previous);
}

}  // namespace pelloran::sdl
