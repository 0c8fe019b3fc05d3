#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <unordered_map>

#include "platform/core/Math.h"

namespace pelloran::sdl {

// SDL's software renderer blends a texture with an alpha or colour modulation three
// to four times slower than a plain blend. In the window, a large texture drawn faded
// or tinted (a banner fading out, a popup scaling away) is therefore first copied,
// with the modulation, into a texture of its own, and that copy is blended plainly.
// The copy rounds once more than the modulated blend: a faded picture may differ
// from the same picture drawn in one pass by a step or two of a channel.
class FadedCopies {
 public:
  explicit FadedCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~FadedCopies();
  FadedCopies(const FadedCopies&) = delete;
  FadedCopies& operator=(const FadedCopies&) = delete;

  // The texture modulated by the colour (alpha included), to be drawn without
  // modulation; null when the texture is drawn as it is (not modulated, or too small
  // to gain) or the copy cannot be made.
  SDL_Texture* Get(SDL_Texture* texture, Color color);
  // Frees the copies that were not drawn this frame: the next one fades them again.
  void EndFrame();
  size_t copyCount() const { return copies_.size(); }

 private:
  struct Copy {
    SDL_Texture* texture = nullptr;
    uint32_t modulation = 0;
    int64_t lastUsed = 0;
  };
  bool Fill(SDL_Texture* source, Copy& copy, const SDL_Color& c);

  SDL_Renderer* renderer_;
  std::unordered_map<SDL_Texture*, Copy> copies_;
  int64_t frame_ = 0;
};

}  // namespace pelloran::sdl
