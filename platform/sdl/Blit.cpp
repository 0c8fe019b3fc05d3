/*
 * Draws textures and single-colour rectangles through an affine map, picking the cheapest SDL
 * operation that suits the map and the pixels. A texture draw first settles its tint, then takes
 * one of two ways: upright maps are snapped to whole pixels and split into a copied opaque part
 * and blended bands, while turned or mirrored ones go to SDL with an angle and a flip. A
 * translucent one-colour texture may skip SDL and be blended straight into the output surface.
 * Blend mode and modulation stay set on a texture after a draw, so the drawing paths set what they
 * need again.
 */
#include "platform/sdl/Blit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl/FadedCopies.h"

namespace pelloran::sdl {
namespace {

// Compared with the raw b and c of the map, in pixels per local unit: an edge 1000 units long
// strays by less than 0.1 pixel.
constexpr float kAxisEpsilon = 1e-4f;

// An opaque part smaller than this is not worth four more copies.
constexpr int kMinCopiedPixels = 64 * 64;

void Copy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& source, const SDL_Rect& dst,
          SDL_BlendMode mode) {
  // A core that touches an edge of the source leaves a band of no width or height on that side.
  if (source.w <= 0 || source.h <= 0) return;
  SDL_SetTextureBlendMode(texture, mode);
  SDL_RenderCopy(renderer, texture, &source, &dst);
}

// The part of a texture's source drawn at its own size, placed as the whole source is at `dst`.
void CopyPart(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& whole, const SDL_Rect& dst,
              const SDL_Rect& part, SDL_BlendMode mode) {
  // Both rectangles have the same size here, so shifting is enough: with the whole at x 10, `dst`
  // at x 100 and the part at x 30, it lands at x 120.
  Copy(renderer, texture, part, {dst.x + part.x - whole.x, dst.y + part.y - whole.y, part.w, part.h}, mode);
}

// Each byte of `bytes` times `factor`, shifted down by 8 (no byte overflows into the next).
Uint32 Scaled(Uint32 bytes, Uint32 factor) {
  // Two bytes are multiplied at a time, each in a 16-bit lane: with a factor up to 255 a product
  // is at most 65025, which fits. The other two are moved down before the multiplication, so their
  // results already stand in the right place and need only the mask.
  return ((bytes & 0x00FF00FFu) * factor >> 8 & 0x00FF00FFu) | ((bytes >> 8 & 0x00FF00FFu) * factor & 0xFF00FF00u);
}

// Compared after rounding to bytes, as SDL gets them: a channel of 0.999 becomes 255 and counts as
// untinted.
bool Untinted(const Color& color) {
  return ToByte(color.r) == 255 && ToByte(color.g) == 255 && ToByte(color.b) == 255 && ToByte(color.a) == 255;
}

// A translucent texture of one colour drawn untinted at its own size onto the output surface.
bool BlendsStraight(SDL_Renderer* renderer, const SDL_Rect& whole, const SDL_Rect& dst, const Tint& tint) {
  // A `uniform` of 0 means no single colour is known; its alpha of 0 fails the test below. A
  // render target rules this way out too, since the draw belongs in that texture and not in the
  // output surface.
  const Uint32 alpha = tint.uniform >> 24;
  return tint.output && tint.output->format->format == SDL_PIXELFORMAT_RGB888 && alpha > 0 &&
         alpha < SDL_ALPHA_OPAQUE && dst.w == whole.w && dst.h == whole.h && Untinted(tint.color) &&
         !SDL_GetRenderTarget(renderer);
}

// SDL's blend of such a texture tests every pixel's alpha; a loop over the rows that knows
// the one colour blends the same pixels in a fraction of the time.
void BlendStraight(SDL_Renderer* renderer, SDL_Rect dst, const Tint& tint) {
  const SDL_Surface& output = *tint.output;
  SDL_Rect area{0, 0, output.w, output.h}, clip{};
  if (SDL_RenderIsClipEnabled(renderer)) {
    SDL_RenderGetClipRect(renderer, &clip);
    if (!SDL_IntersectRect(&area, &clip, &area)) return;
  }
  // SDL does not clip direct writes: this intersection alone keeps the loop inside the surface and
  // the clip.
  if (!SDL_IntersectRect(&dst, &area, &dst)) return;
  SDL_RenderFlush(renderer);  // what was drawn before lies under it
  for (int y = dst.y; y < dst.y + dst.h; ++y) {
    // The pitch counts bytes, so the row is found on a byte pointer before it is read as pixels.
    auto* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(output.pixels) + static_cast<ptrdiff_t>(y) * output.pitch);
    BlendPixelOver(row + dst.x, dst.w, tint.uniform);
  }
}

// Upright and unmirrored: the opaque part copied, the rest blended.
void DrawUpright(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& dst,
                 const Tint& tint) {
  SDL_Rect whole{0, 0, 0, 0};
  SDL_QueryTexture(texture, nullptr, nullptr, &whole.w, &whole.h);
  if (source) whole = *source;
  if (BlendsStraight(renderer, whole, dst, tint)) return BlendStraight(renderer, dst, tint);
  const SDL_Rect copied = CopiedPart(whole, dst, tint);
  // Only here may an unblended copy be stretched, as the whole source is opaque.
  if (SDL_RectEquals(&copied, &dst)) return Copy(renderer, texture, whole, dst, SDL_BLENDMODE_NONE);
  if (SDL_RectEmpty(&copied)) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyEx(renderer, texture, source, &dst, 0, nullptr, tint.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return;
  }
  // Back from output pixels to texture pixels, the reverse of the shift at the end of CopiedPart.
  const SDL_Rect core{copied.x - dst.x + whole.x, copied.y - dst.y + whole.y, copied.w, copied.h};
  CopyPart(renderer, texture, whole, dst, core, SDL_BLENDMODE_NONE);
  const int coreBottom = core.y + core.h, coreRight = core.x + core.w;
  // The top and bottom bands take the full width, the side bands only the height of the core. So
  // no pixel is drawn twice, which would show where a translucent one was blended over itself.
  const SDL_Rect around[] = {{whole.x, whole.y, whole.w, core.y - whole.y},
                             {whole.x, coreBottom, whole.w, whole.y + whole.h - coreBottom},
                             {whole.x, core.y, core.x - whole.x, core.h},
                             {coreRight, core.y, whole.x + whole.w - coreRight, core.h}};
  for (const SDL_Rect& band : around) CopyPart(renderer, texture, whole, dst, band, SDL_BLENDMODE_BLEND);
}

}  // namespace

SDL_Rect CopiedPart(const SDL_Rect& source, const SDL_Rect& dst, const Tint& tint) {
  SDL_Rect core{};
  // `opaque` is given in unflipped texture pixels, so it does not fit a mirrored draw.
  if (ToByte(tint.color.a) != SDL_ALPHA_OPAQUE || tint.flipX || !SDL_IntersectRect(&tint.opaque, &source, &core))
    return {};
  if (SDL_RectEquals(&core, &source)) return dst;
  // At another size, texture pixels no longer match output pixels one to one, and the edge of the
  // core would mix with its surroundings. A core of 60 x 60 (3600 pixels) is blended with the
  // rest, one of 64 x 64 (4096) is copied.
  if (dst.w != source.w || dst.h != source.h || core.w * core.h < kMinCopiedPixels) return {};
  return {dst.x + core.x - source.x, dst.y + core.y - source.y, core.w, core.h};
}

// Draws the texture, unblended and unmodulated, into a temporary target and reads that back. A
// failure on the way also gives 0, which merely leaves the texture to the ordinary drawing.
Uint32 UniformPixel(SDL_Renderer* renderer, SDL_Texture* texture) {
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!copy) return 0;
  std::vector<Uint32> pixels(static_cast<size_t>(width) * height);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &mode);
  const bool read = DrawInto(renderer, copy, [&] {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0 &&
           SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
  });
  SDL_DestroyTexture(copy);
  SDL_SetTextureBlendMode(texture, mode);  // whoever draws it next finds it as it was
  if (!read || pixels.empty() || std::ranges::any_of(pixels, [&](Uint32 p) { return p != pixels[0]; })) return 0;
  return pixels[0];
}

// As SDL blends: each byte s of the pixel (its alpha byte counting as 255) gives s * a >> 8, and
// each byte d under it d * (255 - a) >> 8.
void BlendPixelOver(Uint32* pixels, int count, Uint32 pixel) {
  const Uint32 alpha = pixel >> 24;
  // The two factors add up to 255, so the sum of both products stays below 256 and cannot carry
  // into the next byte. With alpha 128, a byte of 200 over one of 100 gives 100 + 49 = 149.
  const Uint32 added = Scaled(pixel | 0xFF000000u, alpha), kept = 255 - alpha;
  auto blend = [&](Uint32& under) { under = added + Scaled(under, kept); };
  // Runs of a fixed length are what the compiler turns into vector instructions.
  constexpr int kRun = 16;
  int i = 0;
  for (; i + kRun <= count; i += kRun)
    for (int j = 0; j < kRun; ++j) blend(pixels[i + j]);
  for (; i < count; ++i) blend(pixels[i]);
}

SDL_Rect Snapped(const Affine& m, LocalRect r) {
  const Vec2 p0 = m.Apply({r.x, r.y}), p1 = m.Apply({r.x + r.w, r.y + r.h});
  const int x0 = static_cast<int>(std::lround(std::min(p0.x, p1.x)));
  const int y0 = static_cast<int>(std::lround(std::min(p0.y, p1.y)));
  const int x1 = static_cast<int>(std::lround(std::max(p0.x, p1.x)));
  const int y1 = static_cast<int>(std::lround(std::max(p0.y, p1.y)));
  return {x0, y0, x1 - x0, y1 - y0};
}

bool DrawsUpright(const Affine& m) {
  const Decomposed d = Decompose(m);
  // A half turn is axis-aligned and has a positive determinant too; only the sign of `a` tells it
  // apart.
  return d.axisAligned && !d.mirrored && m.a > 0;
}

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

Decomposed Decompose(const Affine& m) {
  Decomposed d;
  d.scaleX = std::hypot(m.a, m.b);
  const float det = m.a * m.d - m.b * m.c;
  // The determinant is the area a unit square maps to, so dividing it by the x scale gives the
  // height across that axis. For a = 2, d = -3 and b = c = 0 it is -6: scales 2 and 3, mirrored, 0
  // degrees.
  d.scaleY = d.scaleX > 0 ? std::fabs(det) / d.scaleX : 0;
  d.mirrored = det < 0;
  d.degrees = std::atan2(m.b, m.a) * 180.0f / 3.14159265358979f;
  d.axisAligned = std::fabs(m.b) < kAxisEpsilon && std::fabs(m.c) < kAxisEpsilon;
  return d;
}

SDL_Point PixelSize(const Affine& m, float width, float height) {
  const Decomposed d = Decompose(m);
  return {std::max(1, static_cast<int>(std::lround(width * d.scaleX))),
          std::max(1, static_cast<int>(std::lround(height * d.scaleY)))};
}

SDL_Rect Bounds(const Affine& m, LocalRect r) {
  // On a turned map any corner can be the outermost: a square of 100 turned by 45 degrees spans
  // about 141 pixels.
  const Vec2 corners[] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                          m.Apply({r.x + r.w, r.y + r.h})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners)
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  const int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
  return {left, top, static_cast<int>(std::lround(x1)) - left, static_cast<int>(std::lround(y1)) - top};
}

std::optional<SDL_Rect> Intersect(const std::optional<SDL_Rect>& a, const SDL_Rect& b) {
  if (!a) return b;
  SDL_Rect out{};
  // An empty rectangle, not an empty optional, which would lift the clip altogether.
  if (!SDL_IntersectRect(&*a, &b, &out)) return SDL_Rect{a->x, a->y, 0, 0};
  return out;
}

void ApplyClip(SDL_Renderer* renderer, const std::optional<SDL_Rect>& clip) {
  SDL_RenderSetClipRect(renderer, clip ? &*clip : nullptr);
}

void DrawTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const Affine& m, LocalRect where,
                 Tint tint) {
  if (where.w <= 0 || where.h <= 0) return;
  if (SDL_Texture* copy = tint.faded ? tint.faded->Get(texture, tint.color) : nullptr) {
    texture = copy;
    // The copy already holds the tint, so applying it again would fade the picture twice. `opaque`
    // and `uniform` describe the original's pixels and no longer hold.
    tint.color = {1, 1, 1, 1};
    tint.opaque = {};
    tint.uniform = 0;
  }
  SDL_SetTextureColorMod(texture, ToByte(tint.color.r), ToByte(tint.color.g), ToByte(tint.color.b));
  SDL_SetTextureAlphaMod(texture, ToByte(tint.color.a));
  if (DrawsUpright(m)) return DrawUpright(renderer, texture, source, Snapped(m, where), tint);
  const Decomposed d = Decompose(m);
  int flip = tint.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  // Turned, the corners around the picture are transparent.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Mirrored maps come out of the decomposition as a vertical flip plus the rotation.
  if (d.mirrored) flip ^= SDL_FLIP_VERTICAL;
  // SDL turns a rectangle about its own centre when given no pivot, so the unturned rectangle is
  // laid around the mapped centre.
  const Vec2 centre = m.Apply({where.x + where.w / 2, where.y + where.h / 2});
  const float w = where.w * d.scaleX, h = where.h * d.scaleY;
  const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
  SDL_RenderCopyExF(renderer, texture, source, &dst, d.degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void FillRect(SDL_Renderer* renderer, Color color, const Affine& m, LocalRect where) {
  if (where.w <= 0 || where.h <= 0 || color.a <= 0) return;
  const SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  // One colour looks the same mirrored or half turned, so this is a wider test than DrawsUpright.
  if (Decompose(m).axisAligned) {
    const SDL_Rect dst = Snapped(m, where);
    SDL_SetRenderDrawBlendMode(renderer, c.a == SDL_ALPHA_OPAQUE ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer, &dst);
    return;
  }
  // The corners run around the outline, so the two triangles below share the diagonal from 0 to 2
  // and fill the shape without overlap.
  const Vec2 p[] = {m.Apply({where.x, where.y}), m.Apply({where.x + where.w, where.y}),
                    m.Apply({where.x + where.w, where.y + where.h}), m.Apply({where.x, where.y + where.h})};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{p[i].x, p[i].y}, c, {0, 0}};
  const int indices[] = {0, 1, 2, 0, 2, 3};
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
}

}  // namespace pelloran::sdl
