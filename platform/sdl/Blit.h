#pragma once
#include <SDL2/SDL.h>

#include <optional>

#include "platform/core/Math.h"

namespace pelloran::sdl {

// A rectangle in an object's local units.
struct LocalRect {
  float x = 0, y = 0, w = 0, h = 0;
};

// How an affine map from local units to pixels draws: its scale along each
// local axis, its rotation, and whether it mirrors.
struct Decomposed {
  float scaleX = 1, scaleY = 1;  // both positive
  float degrees = 0;
  bool mirrored = false;
  bool axisAligned = true;
};
Decomposed Decompose(const Affine& toPixels);

// The pixel rectangle an axis-aligned map draws a local rectangle into: edges land on whole pixels.
SDL_Rect Snapped(const Affine& toPixels, LocalRect rect);
// Whether a texture drawn through the map is copied upright (no turn, no mirror).
bool DrawsUpright(const Affine& toPixels);

// The pixel size of a local rectangle drawn through the map (at least 1 x 1).
SDL_Point PixelSize(const Affine& toPixels, float width, float height);
// The pixel rectangle covering the mapped local rectangle.
SDL_Rect Bounds(const Affine& toPixels, LocalRect rect);
std::optional<SDL_Rect> Intersect(const std::optional<SDL_Rect>& a, const SDL_Rect& b);

class FadedCopies;

struct Tint {
  Color color;
  bool flipX = false;
  // The part of the texture in which no pixel is transparent (its pixels; may be empty).
  SDL_Rect opaque{};
  // Where a large texture drawn faded or tinted is copied with its tint first (the window).
  FadedCopies* faded = nullptr;
  // The texture's one pixel (ARGB) when all of its pixels are the same and translucent; 0 otherwise.
  Uint32 uniform = 0;
  // The surface the renderer's output lies in, when its pixels may be written directly (headless).
  SDL_Surface* output = nullptr;
};

// The one pixel (ARGB) of a texture whose pixels are all the same; 0 when they differ.
Uint32 UniformPixel(SDL_Renderer* renderer, SDL_Texture* texture);
// Blends a translucent ARGB pixel over 32-bit XRGB pixels exactly as SDL's software renderer
// blends a texture's pixel over them, its unused byte included.
void BlendPixelOver(Uint32* pixels, int count, Uint32 pixel);

// The part of `dst` that an upright copy of the texture's source part overwrites without
// blending, whatever lies under it (empty when all of it is blended).
SDL_Rect CopiedPart(const SDL_Rect& source, const SDL_Rect& dst, const Tint& tint);
// Draws the source part of a texture (all of it when null) over the mapped local rectangle.
// At full alpha, upright and unmirrored, the opaque part of a texture is copied without
// blending when the copy is exact (the whole texture is opaque, or it is drawn at its own
// size): it looks the same and costs a fraction.
void DrawTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const Affine& toPixels,
                 LocalRect where, Tint tint);
// A plain rectangle of one colour over the mapped local rectangle.
void FillRect(SDL_Renderer* renderer, Color color, const Affine& toPixels, LocalRect where);

// Limits the following draws to the rectangle (nowhere when it is empty; everywhere when none).
void ApplyClip(SDL_Renderer* renderer, const std::optional<SDL_Rect>& clip);

// Runs `draw` with the texture as the unclipped target, then puts back the target and the clip
// that were set; false when the texture cannot be drawn into or `draw` says it failed.
template <class Draw>
bool DrawInto(SDL_Renderer* renderer, SDL_Texture* texture, Draw&& draw) {
  SDL_Texture* target = SDL_GetRenderTarget(renderer);
  SDL_Rect clip{};
  const bool clipped = SDL_RenderIsClipEnabled(renderer);
  SDL_RenderGetClipRect(renderer, &clip);
  if (SDL_SetRenderTarget(renderer, texture) != 0) return false;
  SDL_RenderSetClipRect(renderer, nullptr);
  const bool drawn = draw();
  SDL_SetRenderTarget(renderer, target);
  SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
  return drawn;
}

// 0..1 colour channel to 0..255.
Uint8 ToByte(float channel);

}  // namespace pelloran::sdl
