/*
 * Fits labels to their boxes, rasterises their lines with SDL_ttf and draws or measures them,
 * keeping layouts and textures between frames. Measure and Draw take the same path: LayoutMap
 * picks the scale to lay out at, Fit gives the size and lines, and Lay hands each line's place to
 * a callback that adds up bounds or draws. Measure must come first in a frame, because it alone
 * advances the scale history that Draw then reads. EndFrame moves the frame counter on and drops
 * what has gone unused, so references into the caches must not be kept past it.
 */
#include "platform/sdl/TextPainter.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/Text.h"

namespace pelloran::sdl {
namespace {

// Counted in EndFrame calls, not in time.
constexpr int64_t kUnusedFrames = 120;
// A label's new scale is laid out once it has held this many consecutive frames...
constexpr int kSettleFrames = 3;
// ...or at once when it is this many times larger or smaller than the lines it has.
constexpr float kFarRatio = 1.25f;
// The art's dark plum, a little translucent.
const SDL_Color kOutline{ToByte(0.08f), ToByte(0.05f), ToByte(0.12f), ToByte(0.9f)};

// A text's colour without its alpha, which fades it at draw time.
SDL_Color Opaque(Color color) { return {ToByte(color.r), ToByte(color.g), ToByte(color.b), SDL_ALPHA_OPAQUE}; }

// One pixel up to size 31, two from 32, three from 48. Draw and Lay both derive it from the
// block's pixel size and must agree, or a line would sit off centre in its outline.
int OutlineWidth(int size) { return std::max(1, size / 16); }

// Erases entries only; textures they own have to be destroyed beforehand.
template <class Map>
void DropUnused(Map& map, int64_t frame) {
  std::erase_if(map, [&](const auto& item) { return frame - item.second.lastUsed > kUnusedFrames; });
}

int PixelSizeOf(float units, float scale) { return std::max(1, static_cast<int>(std::lround(units * scale))); }

}  // namespace

// Line holds a plain pointer, so the textures are freed here. This has to run while the renderer
// still exists, since SDL frees a renderer's textures along with it.
TextPainter::~TextPainter() {
  for (auto& [key, line] : lines_) SDL_DestroyTexture(line.texture);
  for (auto& [key, line] : outlined_) SDL_DestroyTexture(line.texture);
}

void TextPainter::EndFrame() {
  ++frame_;
  std::erase_if(held_, [&](const auto& item) { return frame_ - item.second.seen > kUnusedFrames; });
  // The same test as in DropUnused, and before it: once the entry is erased, the pointer to its
  // texture is gone.
  for (auto& [key, line] : lines_)
    if (frame_ - line.lastUsed > kUnusedFrames) SDL_DestroyTexture(line.texture);
  DropUnused(lines_, frame_);
  DropUnused(fits_, frame_);
  // A line and its outline drawn this frame are kept, so the textures they were made of still stand.
  std::erase_if(outlined_, [&](const auto& item) {
    // The counter has already moved on, so frame_ - 1 is the frame just drawn. A joined texture
    // goes after one frame without use, while its two parts stay for 120, so a key never outlives
    // the textures it points to.
    if (item.second.lastUsed >= frame_ - 1) return false;
    SDL_DestroyTexture(item.second.texture);
    return true;
  });
}

const TextBlock& TextPainter::Fit(const Text& text, int width, int height, int maxSize, int minSize) {
  // Holds everything the layout depends on; colour and alignment are left out because they change
  // neither size nor line breaks.
  const FitKey key{text.text, text.bold, text.wrap, width, height, maxSize, minSize};
  auto it = fits_.find(key);
  if (it == fits_.end()) {
    auto measure = [&](const std::string& line, int size) { return fonts_.LineWidth(line, text.bold, size); };
    auto lineSkip = [&](int size) { return fonts_.LineSkip(text.bold, size); };
    it = fits_.emplace(key, Fitted{FitText(text.text, text.wrap, width, height, maxSize, minSize, measure, lineSkip)})
             .first;
  }
  it->second.lastUsed = frame_;
  return it->second.block;
}

// The line is rasterised in its colour: a white line tinted at draw time would be blended
// through SDL's slow path for modulated copies, twice the cost of a plain blend.
const TextPainter::Line* TextPainter::LineTexture(const std::string& line, int size, bool bold, int outline,
                                                  SDL_Color color) {
  if (line.empty()) return nullptr;
  // Colour is part of the key because it is baked into the pixels: a label that changes colour
  // gets new textures, one that only fades does not.
  const LineKey key{line, size, bold, outline,
                    static_cast<uint32_t>(color.r << 24 | color.g << 16 | color.b << 8 | color.a)};
  auto it = lines_.find(key);
  if (it == lines_.end()) {
    TTF_Font* font = fonts_.Get(bold, size, outline);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), color);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const Line made{texture, surface->w, surface->h, frame_};
    SDL_FreeSurface(surface);
    // A failure is not stored, so the next call tries again.
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    it = lines_.emplace(key, made).first;
  }
  it->second.lastUsed = frame_;
  // Map entries stay where they are when others are added, so Lay can hold a line while it asks
  // for its outline.
  return &it->second;
}

const TextPainter::Line* TextPainter::Outlined(const Line& line, const Line& edge, int outline) {
  auto it = outlined_.find({line.texture, edge.texture});
  if (it == outlined_.end()) {
    SDL_Texture* both =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, edge.width, edge.height);
    if (!both) return nullptr;
    const bool drawn = DrawInto(renderer_, both, [&] {
      // Colour and alpha modulation stay on a texture from earlier draws; a leftover fade would be
      // baked into the joined picture.
      for (SDL_Texture* texture : {edge.texture, line.texture}) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
      }
      // Copied without blending, so that the outline's own alpha replaces the undefined contents
      // of the new target. Blending is then restored for draws of the outline alone.
      SDL_SetTextureBlendMode(edge.texture, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(renderer_, edge.texture, nullptr, nullptr);
      SDL_SetTextureBlendMode(edge.texture, SDL_BLENDMODE_BLEND);
      const SDL_Rect over{outline, outline, line.width, line.height};
      return SDL_RenderCopy(renderer_, line.texture, nullptr, &over) == 0;
    });
    if (!drawn) {  // the caller draws the line and its outline apart
      SDL_DestroyTexture(both);
      return nullptr;
    }
    SDL_SetTextureBlendMode(both, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(both, SDL_ScaleModeLinear);
    it = outlined_.emplace(std::pair{line.texture, edge.texture}, Line{both, edge.width, edge.height, 0}).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

// A label rasterised at scale 1 and now shown at 1.1 gets a map of scale 1. Lay then yields the
// places of the old lines in local units, and drawing them through toPixels stretches them by 1.1.
Affine TextPainter::LayoutMap(const Text& text, const Affine& toPixels, bool counts, bool* settling) {
  if (!settleSizes_) return toPixels;
  const Decomposed d = Decompose(toPixels);
  const Vec2 now{d.scaleX, d.scaleY};
  // The ratios below divide by these.
  if (now.x <= 0 || now.y <= 0) return toPixels;
  auto [it, added] = held_.try_emplace(&text, Held{now, now, 0, frame_});
  Held& held = it->second;
  // Counts once per frame, however often the label is measured. A new entry already has seen ==
  // frame_, hence the test of added.
  if (counts && (added || held.seen != frame_)) {
    // Compared with the previous frame's scale, not the rasterised one; a frame in which the label
    // was not measured restarts the count at 1.
    const bool same = held.seen == frame_ - 1 && std::fabs(held.last.x - now.x) <= 1e-4f * now.x &&
                      std::fabs(held.last.y - now.y) <= 1e-4f * now.y;
    held.frames = same ? held.frames + 1 : 1;
    held.last = now;
    held.seen = frame_;
    const float rx = now.x / held.raster.x, ry = now.y / held.raster.y;
    // The inverses catch shrinking: a ratio of 0.75 gives 1.33, which is far.
    const bool far = std::max({rx, 1 / rx, ry, 1 / ry}) > kFarRatio;
    if (held.frames >= kSettleFrames || far) held.raster = now;
  }
  if (held.raster.x == now.x && held.raster.y == now.y) return toPixels;
  if (settling) *settling = true;
  // Multiplied on the right, so it acts in local units before toPixels and leaves the label's
  // origin and turn alone.
  return toPixels * Affine::Scale(held.raster.x / now.x, held.raster.y / now.y);
}

const TextBlock& TextPainter::Fit(const Text& text, const Affine& toPixels, Vec2 size) {
  const Decomposed d = Decompose(toPixels);
  const int width = PixelSizeOf(size.x, d.scaleX), height = PixelSizeOf(size.y, d.scaleY);
  // Type size follows the vertical scale; the horizontal one only sets the width available.
  const int maxSize = PixelSizeOf(text.fontSize, d.scaleY);
  const int minSize = PixelSizeOf(std::min(text.minFontSize, text.fontSize), d.scaleY);
  return Fit(text, width, height, maxSize, minSize);
}

TextEnd TextPainter::Draw(const Text& text, const Affine& toPixels, Vec2 size, float alpha,
                          const std::optional<SDL_Rect>& clip) {
  const Affine layout = LayoutMap(text, toPixels, false, nullptr);
  const TextBlock& block = Fit(text, layout, size);
  // Text that overflows even at its smallest size is also cut to the label's box; the caller's
  // clip is put back after drawing.
  ApplyClip(renderer_, block.fits ? clip : Intersect(clip, Bounds(toPixels, {0, 0, size.x, size.y})));
  const TextEnd end =
      Lay(text, block, layout, size, [&](const Line& line, LocalRect where, const Line* edge, LocalRect edgeWhere) {
        // The colour is already in the texture, so the tint is white and carries only the alpha.
        const Tint fade{{1, 1, 1, alpha * text.color.a}, false, {}, faded_};
        const bool fades = faded_ && ToByte(fade.color.a) < SDL_ALPHA_OPAQUE;
        // Joined only for a real fade; at full alpha, or when no joined texture can be made,
        // outline and line are drawn one after the other.
        if (const Line* both = fades && edge ? Outlined(line, *edge, OutlineWidth(block.pixelSize)) : nullptr)
          return DrawTexture(renderer_, both->texture, nullptr, toPixels, edgeWhere, fade);
        if (edge) DrawTexture(renderer_, edge->texture, nullptr, toPixels, edgeWhere, fade);
        DrawTexture(renderer_, line.texture, nullptr, toPixels, where, fade);
      });
  ApplyClip(renderer_, clip);
  return end;
}

Footprint TextPainter::Measure(const Text& text, const Affine& toPixels, Vec2 size, float caretWidth) {
  Footprint footprint{{}, !DrawsUpright(toPixels), false};
  const bool upright = !footprint.whole;
  const Affine layout = LayoutMap(text, toPixels, true, &footprint.settling);
  const TextBlock& block = Fit(text, layout, size);
  // SDL_UnionRect ignores an empty rectangle, so the empty starting bounds do not pull in the
  // point (0, 0).
  auto add = [&](const SDL_Rect& rect) { SDL_UnionRect(&footprint.bounds, &rect, &footprint.bounds); };
  auto copy = [&](const Line& line, LocalRect where) {
    if (!upright) return add(Bounds(toPixels, where));
    const SDL_Rect dst = Snapped(toPixels, where);
    footprint.whole = footprint.whole || dst.w != line.width || dst.h != line.height;
    add(dst);
  };
  const TextEnd end =
      Lay(text, block, layout, size, [&](const Line& line, LocalRect where, const Line* edge, LocalRect edgeWhere) {
        if (edge) copy(*edge, edgeWhere);
        copy(line, where);
      });
  if (caretWidth > 0) add(Bounds(toPixels, {end.x + caretWidth / 2, end.top, caretWidth, end.height}));
  if (!upright)
    footprint.bounds = {footprint.bounds.x - 2, footprint.bounds.y - 2, footprint.bounds.w + 4, footprint.bounds.h + 4};
  // Matches the box Draw clips to; no overlap gives an empty rectangle.
  if (!block.fits) {
    const auto clipped = Intersect(footprint.bounds, Bounds(toPixels, {0, 0, size.x, size.y}));
    footprint.bounds = clipped->w > 0 && clipped->h > 0 ? *clipped : SDL_Rect{};
  }
  return footprint;
}

template <class Place>
TextEnd TextPainter::Lay(const Text& text, const TextBlock& block, const Affine& toPixels, Vec2 size, Place place) {
  TextEnd end;
  const Decomposed d = Decompose(toPixels);
  TTF_Font* font = fonts_.Get(text.bold, block.pixelSize);
  if (!font) return end;
  // At scale 2 a pixel is 0.5 units.
  const float perX = 1 / d.scaleX, perY = 1 / d.scaleY;  // local units per pixel
  const int lineSkip = TTF_FontLineSkip(font), fontHeight = TTF_FontHeight(font);
  const int blockHeight = fontHeight + static_cast<int>(block.lines.size() - 1) * lineSkip;
  // For a 58 pixel block at scale 2 in a label 100 units high, top is (100 - 29) / 2 = 35.5. It
  // turns negative when the block is too tall, which then overflows evenly above and below.
  const float top = (size.y - blockHeight * perY) / 2;
  const int outline = text.outline ? OutlineWidth(block.pixelSize) : 0;
  for (size_t i = 0; i < block.lines.size(); ++i) {
    const Line* line = LineTexture(block.lines[i], block.pixelSize, text.bold, 0, Opaque(text.color));
    // An empty line has no texture and no width but keeps the font's height, so a caret in an
    // empty field still has one.
    const float w = line ? line->width * perX : 0, h = line ? line->height * perY : fontHeight * perY;
    const float x = text.alignment == Text::Alignment::Left    ? 0
                    : text.alignment == Text::Alignment::Right ? size.x - w
                                                               : (size.x - w) / 2;
    const float y = top + static_cast<float>(i * lineSkip) * perY;
    const Line* edge =
        outline && line ? LineTexture(block.lines[i], block.pixelSize, text.bold, outline, kOutline) : nullptr;
    // The outline's box starts its own width further left and up, so that the glyphs line up.
    if (line)
      place(*line, LocalRect{x, y, w, h}, edge,
            edge ? LocalRect{x - outline * perX, y - outline * perY, edge->width * perX, edge->height * perY}
                 : LocalRect{});
    // Overwritten by each line, so the last one decides.
    end = {x + w, y, h};
  }
  return end;
}

}  // namespace pelloran::sdl
