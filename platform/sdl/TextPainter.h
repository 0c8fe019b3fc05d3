#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/core/Math.h"
#include "platform/sdl/Blit.h"
#include "platform/sdl/Damage.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/TextFit.h"

namespace pelloran {
class Text;
}

namespace pelloran::sdl {

// Where a text ends, in the label's local units: an input field's caret goes there.
struct TextEnd {
  float x = 0, top = 0, height = 0;
};

// Draws text labels: the size is fitted to the label (shrunk down to its
// minimum, then clipped to the label), lines are aligned left, centred or
// right and centred vertically. Rendered lines are kept as textures while used.
class TextPainter {
 public:
  // With settleSizes, a label whose scale on screen keeps changing (a pulse, a pop-in)
  // is drawn stretched from the lines of a scale it had, and laid out and rasterised
  // again once its scale has held for a few frames or strayed far. Without, every
  // scale is exact.
  // Faded lines go through `faded` when there is one.
  TextPainter(SDL_Renderer* renderer, bool settleSizes, FadedCopies* faded = nullptr)
      : renderer_(renderer), settleSizes_(settleSizes), faded_(faded) {}
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  TextEnd Draw(const Text& text, const Affine& toPixels, Vec2 size, float alpha, const std::optional<SDL_Rect>& clip);
  // The pixels Draw would touch (with a caret of `caretWidth` units after the text, when
  // not 0), and whether a line is stretched to reach whole pixels, which a clip must
  // then not cut (it would sample the line differently). Called once a frame for every
  // label drawn, before Draw: it counts how long each label's scale has held.
  Footprint Measure(const Text& text, const Affine& toPixels, Vec2 size, float caretWidth);
  void EndFrame();

 private:
  struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
  };
  using LineKey = std::tuple<std::string, int, bool, int, uint32_t>;
  using FitKey = std::tuple<std::string, bool, bool, int, int, int, int>;
  struct Fitted {
    TextBlock block;
    int64_t lastUsed = 0;
  };

  // The scales (pixels per unit along each axis) a label is laid out at, and how long it has held its own.
  struct Held {
    Vec2 raster, last;
    int frames = 0;
    int64_t seen = 0;
  };

  // The map the label is laid out and rasterised through: its own, or one of the same
  // place and turn at the scale of lines it already has while its scale keeps changing.
  Affine LayoutMap(const Text& text, const Affine& toPixels, bool counts, bool* settling);
  const TextBlock& Fit(const Text& text, int width, int height, int maxSize, int minSize);
  const TextBlock& Fit(const Text& text, const Affine& toPixels, Vec2 size);
  // Calls place(line, where, edge, edgeWhere) for each line of the block, in local units;
  // edge is the line's outline, when it has one. Gives where the text ends.
  template <class Place>
  TextEnd Lay(const Text& text, const TextBlock& block, const Affine& toPixels, Vec2 size, Place place);
  const Line* LineTexture(const std::string& line, int size, bool bold, int outline, SDL_Color color);
  // The line drawn over its outline in one texture, for fades in the window: one faded
  // picture to blend instead of two. Kept while it is drawn every frame.
  const Line* Outlined(const Line& line, const Line& edge, int outline);

  SDL_Renderer* renderer_;
  bool settleSizes_;
  FadedCopies* faded_;
  std::unordered_map<const Text*, Held> held_;
  Fonts fonts_;
  std::map<LineKey, Line> lines_;
  std::map<FitKey, Fitted> fits_;
  std::map<std::pair<SDL_Texture*, SDL_Texture*>, Line> outlined_;  // by line and outline
  int64_t frame_ = 0;
};

}  // namespace pelloran::sdl
