#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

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
  explicit TextPainter(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;

  TextEnd Draw(const Text& text, const Affine& toPixels, Vec2 size, float alpha, const std::optional<SDL_Rect>& clip);
  // The pixels Draw would touch (with a caret of `caretWidth` units after the text, when
  // not 0), and whether a line is stretched to reach whole pixels, which a clip must
  // then not cut (it would sample the line differently).
  Footprint Measure(const Text& text, const Affine& toPixels, Vec2 size, float caretWidth);
  void EndFrame();

 private:
  struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    int64_t lastUsed = 0;
  };
  using LineKey = std::tuple<std::string, int, bool, int>;
  using FitKey = std::tuple<std::string, bool, bool, int, int, int, int>;
  struct Fitted {
    TextBlock block;
    int64_t lastUsed = 0;
  };

  const TextBlock& Fit(const Text& text, int width, int height, int maxSize, int minSize);
  const TextBlock& Fit(const Text& text, const Affine& toPixels, Vec2 size);
  // Calls place(line, where, edge, edgeWhere) for each line of the block, in local units;
  // edge is the line's outline, when it has one. Gives where the text ends.
  template <class Place>
  TextEnd Lay(const Text& text, const TextBlock& block, const Affine& toPixels, Vec2 size, Place place);
  const Line* LineTexture(const std::string& line, int size, bool bold, int outline);

  SDL_Renderer* renderer_;
  Fonts fonts_;
  std::map<LineKey, Line> lines_;
  std::map<FitKey, Fitted> fits_;
  int64_t frame_ = 0;
};

}  // namespace pelloran::sdl
