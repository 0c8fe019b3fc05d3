#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/sdl/SpriteTextures.h"
#include "render/RenderFixture.h"

namespace pelloran::testing {
namespace {

const std::string kQuadrants = "Sprites/Test/quadrants";

class SpriteTexturesTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    MakeCanvas(64, 64);
  }
  SDL_Renderer* sdl() { return canvas_->renderer().sdl(); }
  static SDL_Point SizeOf(SDL_Texture* texture) {
    SDL_Point size{};
    SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
    return size;
  }
};

TEST_F(SpriteTexturesTest, RasterisesEachSizeOnceAndLogsAMissingSpriteOnce) {
  sdl::SpriteTextures textures(sdl(), false);
  SDL_Texture* first = textures.Get(kQuadrants, 100, 50).texture;
  ASSERT_TRUE(first);
  EXPECT_EQ(textures.Get(kQuadrants, 100, 50).texture, first);
  EXPECT_EQ(textures.rasterCount(), 1u);
  SDL_Texture* other = textures.Get(kQuadrants, 120, 50).texture;
  EXPECT_NE(other, first);
  EXPECT_EQ(SizeOf(other).x, 120);
  EXPECT_EQ(textures.rasterCount(), 2u);

  Log::TakeLines();
  EXPECT_EQ(textures.Get("Sprites/Test/absent", 10, 10).texture, nullptr);
  EXPECT_EQ(textures.Get("Sprites/Test/absent", 20, 20).texture, nullptr);
  EXPECT_EQ(Log::TakeLines().size(), 1u);
}

TEST_F(SpriteTexturesTest, ASizeThatKeepsChangingIsScaledUntilItHolds) {
  sdl::SpriteTextures textures(sdl(), true);
  SDL_Texture* settled = textures.Get(kQuadrants, 100, 100).texture;
  textures.EndFrame();
  for (int size : {104, 108, 112, 116}) {  // a pulse: a new size every frame
    EXPECT_EQ(textures.Get(kQuadrants, size, size).texture, settled);
    textures.EndFrame();
  }
  EXPECT_EQ(textures.rasterCount(), 1u);
  SDL_Texture* held = nullptr;
  for (int frame = 0; frame < 3; ++frame) {
    held = textures.Get(kQuadrants, 120, 120).texture;
    textures.EndFrame();
  }
  EXPECT_EQ(SizeOf(held).x, 120);
  EXPECT_EQ(textures.rasterCount(), 2u);
}

TEST_F(SpriteTexturesTest, TexturesNotDrawnForTwoSecondsAreFreed) {
  sdl::SpriteTextures textures(sdl(), false);
  textures.Get(kQuadrants, 100, 100);
  textures.Get(kQuadrants, 50, 50);
  for (int frame = 0; frame < 125; ++frame) {
    textures.Get(kQuadrants, 50, 50);
    textures.EndFrame();
  }
  EXPECT_EQ(textures.textureCount(), 1u);
}

}  // namespace
}  // namespace pelloran::testing
