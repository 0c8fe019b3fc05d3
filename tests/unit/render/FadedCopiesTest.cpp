/*
 * Checks that drawing a faded or tinted picture through a cached copy looks like modulating it
 * directly, and that copies are made and freed as they should be. The canvas is two pictures wide:
 * DrawBoth puts the direct drawing on the left and the cached one on the right, and Worst compares
 * the halves pixel by pixel. The cache counts its life in frames, which the last test ends by
 * hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/sdl/Blit.h"
#include "platform/sdl/FadedCopies.h"
#include "render/RenderFixture.h"

namespace pelloran::testing {
namespace {

// A picture with every kind of pixel a sprite has: opaque, transparent and soft edges,
// in changing colours.
SDL_Texture* MakePicture(SDL_Renderer* renderer, int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Runs from 0 to 299 and is capped at 255, so each cycle has a soft ramp and a stretch of
      // full opacity: x = 40 in row 0 gives 280, capped to 255, and x = 43 wraps to 1.
      const uint32_t alpha = static_cast<uint32_t>((x * 7 + y * 3) % 300 > 255 ? 255 : (x * 7 + y * 3) % 300);
      // Rows are found by the pitch in bytes, since a surface may pad them beyond width * 4.
      reinterpret_cast<uint32_t*>(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch)[x] =
          alpha << 24 | static_cast<uint32_t>(x * 255 / width) << 16 | static_cast<uint32_t>(y * 255 / height) << 8 |
          0x60;
    }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

class FadedCopiesTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    MakeCanvas(200, 100);
    picture_ = MakePicture(sdl(), 100, 100);
  }
  void TearDown() override {
    // The texture belongs to the canvas's renderer, so it goes first, while that renderer still
    // exists.
    SDL_DestroyTexture(picture_);
    RenderFixture::TearDown();
  }
  SDL_Renderer* sdl() { return canvas_->renderer().sdl(); }
  // The picture drawn faded over a grey background, at x 0 directly and at x 100 through `faded`.
  void DrawBoth(sdl::FadedCopies& faded, Color tint) {
    SDL_SetRenderDrawColor(sdl(), 90, 120, 150, 255);
    SDL_RenderClear(sdl());
    const Affine pixels = Affine::Scale(1, 1);
    sdl::DrawTexture(sdl(), picture_, nullptr, pixels, {0, 0, 100, 100}, {tint});
    sdl::DrawTexture(sdl(), picture_, nullptr, pixels, {100, 0, 100, 100}, {tint, false, {}, &faded});
    // SDL may batch draw commands; they must reach the surface before its pixels are read.
    SDL_RenderFlush(sdl());
  }
  // The largest difference of a channel between the two halves.
  int Worst() const {
    int worst = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) {
        const uint32_t a = canvas_->PixelAt(x, y), b = canvas_->PixelAt(x + 100, y);
        for (int shift : {0, 8, 16})
          worst =
              std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
      }
    return worst;
  }

  SDL_Texture* picture_ = nullptr;
};

TEST_F(FadedCopiesTest, AFadedOrTintedCopyLooksLikeTheModulatedBlendWithinTwoSteps) {
  sdl::FadedCopies faded(sdl());
  for (const Color tint :
       {Color{1, 1, 1, 0.5f}, Color{1, 1, 1, 0.93f}, Color{0.8f, 0.3f, 1, 1}, Color{0.2f, 1, 0.6f, 0.1f}}) {
    DrawBoth(faded, tint);
    // The cache is kept across the tints with no frame ended between them, so a count of 1 means
    // that a new tint takes over the picture's copy instead of adding another.
    EXPECT_EQ(faded.copyCount(), 1u);
    EXPECT_LE(Worst(), 2) << "tint " << tint.r << " " << tint.g << " " << tint.b << " " << tint.a;
  }
}

TEST_F(FadedCopiesTest, CopiesOnlyLargeModulatedTexturesAndFreesThoseNotDrawn) {
  sdl::FadedCopies faded(sdl());
  // A white, opaque tint changes nothing, and a 32 x 32 picture is too small to be worth a copy;
  // both return null, which tells the caller to draw directly.
  EXPECT_EQ(faded.Get(picture_, {1, 1, 1, 1}), nullptr);
  SDL_Texture* small = MakePicture(sdl(), 32, 32);
  EXPECT_EQ(faded.Get(small, {1, 1, 1, 0.5f}), nullptr);
  SDL_DestroyTexture(small);
  SDL_Texture* copy = faded.Get(picture_, {1, 1, 1, 0.5f});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(faded.Get(picture_, {1, 1, 1, 0.5f}), copy);
  // The copy was used in this frame and survives its end. Nothing asks for it in the next frame,
  // so the second call frees it. The cache owns the copy, and the test must not destroy it.
  faded.EndFrame();
  EXPECT_EQ(faded.copyCount(), 1u);
  faded.EndFrame();
  EXPECT_EQ(faded.copyCount(), 0u);
}

}  // namespace
}  // namespace pelloran::testing
