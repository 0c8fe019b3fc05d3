/*
 * Keeps one tinted copy per source texture and refills it only when the tint changes. Get stamps a
 * copy with the current frame, and EndFrame, due after the frame's draws, destroys those without
 * that stamp. The copies belong to this class, the sources do not, and a returned copy must not be
 * kept past EndFrame.
 */
#include "platform/sdl/FadedCopies.h"

#include "platform/sdl/Blit.h"

namespace pelloran::sdl {
namespace {

// Smaller textures are blended modulated: the copy would cost more than it saves.
constexpr int kMinCopiedPixels = 64 * 64;

}  // namespace

FadedCopies::~FadedCopies() {
  for (auto& [source, copy] : copies_) SDL_DestroyTexture(copy.texture);
}

SDL_Texture* FadedCopies::Get(SDL_Texture* texture, Color color) {
  // Tints are compared as bytes, so a fade that moves by less than one step reuses its copy.
  const SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  if (c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) return nullptr;
  int width = 0, height = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0 || width * height < kMinCopiedPixels)
    return nullptr;
  const uint32_t modulation = static_cast<uint32_t>(c.r) << 24 | c.g << 16 | c.b << 8 | c.a;
  // This inserts an empty entry for a new texture, so the failure paths below must erase it again.
  Copy& copy = copies_[texture];
  copy.lastUsed = frame_;
  if (copy.texture && copy.modulation == modulation) return copy.texture;
  if (!copy.texture) {
    // Made at the source's full size, so source rectangles fit the copy unchanged.
    copy.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy.texture) return copies_.erase(texture), nullptr;
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(copy.texture, SDL_ScaleModeLinear);
  }
  copy.modulation = modulation;
  if (Fill(texture, copy, c)) return copy.texture;
  SDL_DestroyTexture(copy.texture);
  copies_.erase(texture);
  return nullptr;
}

// Copies the source's pixels, modulated, over the copy's; the target and its clip are kept.
bool FadedCopies::Fill(SDL_Texture* source, Copy& copy, const SDL_Color& c) {
  return DrawInto(renderer_, copy.texture, [&] {
    // Without blending, the old contents are overwritten, alpha included, so a refill needs no
    // clearing.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(source, c.a);
    return SDL_RenderCopy(renderer_, source, nullptr, nullptr) == 0;
  });
}

void FadedCopies::EndFrame() {
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (it->second.lastUsed < frame_) {
      SDL_DestroyTexture(it->second.texture);
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace pelloran::sdl
