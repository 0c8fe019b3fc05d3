#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/sdl/Blit.h"

namespace pelloran::testing {
namespace {

using sdl::BlendPixelOver;

Uint32* Row(SDL_Surface* surface, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
}

// A target as the headless canvas draws on, with every byte value under each channel
// (the unused byte too) and a texture of the given pixels.
class UniformBlendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target_ = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGB888);
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_TRUE(renderer_);
  }
  void TearDown() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(target_);
  }
  void FillBackground() {
    for (int y = 0; y < 256; ++y)
      for (Uint32 x = 0; x < 256; ++x) Row(target_, y)[x] = (255 - x) << 24 | x << 16 | (x * 3 & 255) << 8 | (x ^ 0x5A);
  }
  // A texture whose row y is all of pixel(y).
  template <class Pixel>
  SDL_Texture* MakeTexture(int width, int height, Pixel pixel) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) Row(surface, y)[x] = pixel(x, y);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
  }
  std::vector<Uint32> Pixels() const {
    std::vector<Uint32> pixels;
    for (int y = 0; y < target_->h; ++y) pixels.insert(pixels.end(), Row(target_, y), Row(target_, y) + target_->w);
    return pixels;
  }

  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// Every alpha, every colour byte over every background byte: the same 32 bits as SDL's blend.
TEST_F(UniformBlendTest, BlendsEveryPixelAsSdlDoes) {
  for (Uint32 alpha = 1; alpha < 255; ++alpha) {
    auto pixel = [alpha](int, int y) {
      const auto s = static_cast<Uint32>(y);
      return alpha << 24 | s << 16 | (255 - s) << 8 | (s * 7 & 255);
    };
    SDL_Texture* texture = MakeTexture(256, 256, pixel);
    FillBackground();
    SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
    SDL_RenderFlush(renderer_);
    const std::vector<Uint32> bySdl = Pixels();
    FillBackground();
    for (int y = 0; y < 256; ++y) BlendPixelOver(Row(target_, y), 256, pixel(0, y));
    ASSERT_EQ(Pixels(), bySdl) << "alpha " << alpha;
    SDL_DestroyTexture(texture);
  }
}

TEST_F(UniformBlendTest, FindsTheOnePixelOfATextureOfOneColour) {
  SDL_Texture* plain = MakeTexture(300, 200, [](int, int) { return 0xB80B1020u; });
  SDL_Texture* spotted =
      MakeTexture(300, 200, [](int x, int y) { return x == 299 && y == 199 ? 0xB80B1021u : 0xB80B1020u; });
  EXPECT_EQ(sdl::UniformPixel(renderer_, plain), 0xB80B1020u);
  EXPECT_EQ(sdl::UniformPixel(renderer_, spotted), 0u);
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(plain, &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_BLEND) << "read back, a texture keeps how it is blended";
  SDL_DestroyTexture(plain);
  SDL_DestroyTexture(spotted);
}

// Drawn straight into the output, a texture of one colour lands where SDL draws it, inside
// the clip and the output, and nowhere else.
TEST_F(UniformBlendTest, DrawsWhereSdlDrawsUnderAClip) {
  constexpr Uint32 kBackdrop = 0xB80B1020u;
  SDL_Texture* texture = MakeTexture(200, 120, [](int, int) { return kBackdrop; });
  const sdl::LocalRect where{100, -30, 200, 120};  // partly outside the output
  auto draw = [&](sdl::Tint tint, const SDL_Rect& clip) {
    FillBackground();
    SDL_RenderSetClipRect(renderer_, &clip);
    sdl::DrawTexture(renderer_, texture, nullptr, {}, where, tint);
    SDL_RenderFlush(renderer_);
    return Pixels();
  };
  for (const SDL_Rect& clip : {SDL_Rect{0, 0, 256, 256}, SDL_Rect{120, 10, 50, 40}, SDL_Rect{0, 0, 0, 0}}) {
    const std::vector<Uint32> bySdl = draw({{1, 1, 1, 1}}, clip);
    sdl::Tint straight{{1, 1, 1, 1}};
    straight.uniform = kBackdrop;
    straight.output = target_;
    EXPECT_EQ(draw(straight, clip), bySdl) << clip.x << "," << clip.y << " " << clip.w << "x" << clip.h;
  }
  SDL_DestroyTexture(texture);
}

}  // namespace
}  // namespace pelloran::testing
