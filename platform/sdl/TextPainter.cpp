#include "platform/sdl/TextPainter.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/Text.h"

namespace pelloran::sdl {
namespace {

constexpr int64_t kUnusedFrames = 120;
const Color kOutlineColor{0.08f, 0.05f, 0.12f, 0.9f};

int OutlineWidth(int size) { return std::max(1, size / 16); }

template <class Map>
void DropUnused(Map& map, int64_t frame) {
  std::erase_if(map, [&](const auto& item) { return frame - item.second.lastUsed > kUnusedFrames; });
}

int PixelSizeOf(float units, float scale) { return std::max(1, static_cast<int>(std::lround(units * scale))); }

}  // namespace

TextPainter::~TextPainter() {
  for (auto& [key, line] : lines_) SDL_DestroyTexture(line.texture);
}

void TextPainter::EndFrame() {
  ++frame_;
  for (auto& [key, line] : lines_)
    if (frame_ - line.lastUsed > kUnusedFrames) SDL_DestroyTexture(line.texture);
  DropUnused(lines_, frame_);
  DropUnused(fits_, frame_);
}

const TextBlock& TextPainter::Fit(const Text& text, int width, int height, int maxSize, int minSize) {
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

const TextPainter::Line* TextPainter::LineTexture(const std::string& line, int size, bool bold, int outline) {
  if (line.empty()) return nullptr;
  const LineKey key{line, size, bold, outline};
  auto it = lines_.find(key);
  if (it == lines_.end()) {
    TTF_Font* font = fonts_.Get(bold, size, outline);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const Line made{texture, surface->w, surface->h, frame_};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    it = lines_.emplace(key, made).first;
  }
  it->second.lastUsed = frame_;
  return &it->second;
}

const TextBlock& TextPainter::Fit(const Text& text, const Affine& toPixels, Vec2 size) {
  const Decomposed d = Decompose(toPixels);
  const int width = PixelSizeOf(size.x, d.scaleX), height = PixelSizeOf(size.y, d.scaleY);
  const int maxSize = PixelSizeOf(text.fontSize, d.scaleY);
  const int minSize = PixelSizeOf(std::min(text.minFontSize, text.fontSize), d.scaleY);
  return Fit(text, width, height, maxSize, minSize);
}

TextEnd TextPainter::Draw(const Text& text, const Affine& toPixels, Vec2 size, float alpha,
                          const std::optional<SDL_Rect>& clip) {
  const TextBlock& block = Fit(text, toPixels, size);
  ApplyClip(renderer_, block.fits ? clip : Intersect(clip, Bounds(toPixels, {0, 0, size.x, size.y})));
  Color color = text.color;
  color.a *= alpha;
  const TextEnd end =
      Lay(text, block, toPixels, size, [&](const Line& line, LocalRect where, const Line* edge, LocalRect edgeWhere) {
        if (edge)
          DrawTexture(renderer_, edge->texture, nullptr, toPixels, edgeWhere,
                      {{kOutlineColor.r, kOutlineColor.g, kOutlineColor.b, kOutlineColor.a * color.a}});
        DrawTexture(renderer_, line.texture, nullptr, toPixels, where, {color});
      });
  ApplyClip(renderer_, clip);
  return end;
}

Footprint TextPainter::Measure(const Text& text, const Affine& toPixels, Vec2 size, float caretWidth) {
  const TextBlock& block = Fit(text, toPixels, size);
  const bool upright = DrawsUpright(toPixels);
  Footprint footprint{{}, !upright, false};
  auto add = [&](const SDL_Rect& rect) { SDL_UnionRect(&footprint.bounds, &rect, &footprint.bounds); };
  auto copy = [&](const Line& line, LocalRect where) {
    if (!upright) return add(Bounds(toPixels, where));
    const SDL_Rect dst = Snapped(toPixels, where);
    footprint.whole = footprint.whole || dst.w != line.width || dst.h != line.height;
    add(dst);
  };
  const TextEnd end =
      Lay(text, block, toPixels, size, [&](const Line& line, LocalRect where, const Line* edge, LocalRect edgeWhere) {
        if (edge) copy(*edge, edgeWhere);
        copy(line, where);
      });
  if (caretWidth > 0) add(Bounds(toPixels, {end.x + caretWidth / 2, end.top, caretWidth, end.height}));
  if (!upright)
    footprint.bounds = {footprint.bounds.x - 2, footprint.bounds.y - 2, footprint.bounds.w + 4, footprint.bounds.h + 4};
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
  const float perX = 1 / d.scaleX, perY = 1 / d.scaleY;  // local units per pixel
  const int lineSkip = TTF_FontLineSkip(font), fontHeight = TTF_FontHeight(font);
  const int blockHeight = fontHeight + static_cast<int>(block.lines.size() - 1) * lineSkip;
  const float top = (size.y - blockHeight * perY) / 2;
  const int outline = text.outline ? OutlineWidth(block.pixelSize) : 0;
  for (size_t i = 0; i < block.lines.size(); ++i) {
    const Line* line = LineTexture(block.lines[i], block.pixelSize, text.bold, 0);
    const float w = line ? line->width * perX : 0, h = line ? line->height * perY : fontHeight * perY;
    const float x = text.alignment == Text::Alignment::Left    ? 0
                    : text.alignment == Text::Alignment::Right ? size.x - w
                                                               : (size.x - w) / 2;
    const float y = top + static_cast<float>(i * lineSkip) * perY;
    const Line* edge = outline && line ? LineTexture(block.lines[i], block.pixelSize, text.bold, outline) : nullptr;
    if (line)
      place(*line, LocalRect{x, y, w, h}, edge,
            edge ? LocalRect{x - outline * perX, y - outline * perY, edge->width * perX, edge->height * perY}
                 : LocalRect{});
    end = {x + w, y, h};
  }
  return end;
}

}  // namespace pelloran::sdl
