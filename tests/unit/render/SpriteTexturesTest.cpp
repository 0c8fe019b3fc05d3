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

// Many coins fly at sizes that pass through the same values one after another: a
// size is held only when the same owner keeps it.
TEST_F(SpriteTexturesTest, ASizeHoldsOnlyWhileTheSameOwnerKeepsIt) {
  sdl::SpriteTextures textures(sdl(), true);
  textures.Get(kQuadrants, 100, 100);
  textures.EndFrame();
  const int coins[3] = {};
  for (int frame = 0; frame < 6; ++frame) {  // each coin at 80 for one frame, then smaller
    for (int coin = 0; coin < 3; ++coin)
      textures.Get(kQuadrants, coin == frame % 3 ? 80 : 70 - frame, 80, &coins[coin]);
    textures.EndFrame();
  }
  EXPECT_EQ(textures.rasterCount(), 1u);
  for (int frame = 0; frame < 3; ++frame) {
    textures.Get(kQuadrants, 80, 80, &coins[0]);
    textures.EndFrame();
  }
  EXPECT_EQ(textures.rasterCount(), 2u);
}

TEST_F(SpriteTexturesTest, TexturesNotDrawnForTwoSecondsAreFreedBeyondTheBudget) {
  for (const size_t budget : {size_t{0}, sdl::SpriteTextures::kKeptBytes}) {
    sdl::SpriteTextures textures(sdl(), false, budget);
    textures.Get(kQuadrants, 100, 100);
    textures.Get(kQuadrants, 60, 60);
    textures.Get(kQuadrants, 50, 50);
    for (int frame = 0; frame < 125; ++frame) {
      if (frame == 10) textures.Get(kQuadrants, 60, 60);
      textures.Get(kQuadrants, 50, 50);
      textures.EndFrame();
    }
    EXPECT_EQ(textures.textureCount(), budget == 0 ? 2u : 3u) << "budget " << budget;
    EXPECT_EQ(textures.bytes(), budget == 0 ? (60 * 60 + 50 * 50) * 4u : (100 * 100 + 60 * 60 + 50 * 50) * 4u);
  }
  sdl::SpriteTextures textures(sdl(), false, 100 * 100 * 4);  // room for one: the oldest unused goes first
  textures.Get(kQuadrants, 100, 100);
  textures.Get(kQuadrants, 60, 60);
  for (int frame = 0; frame < 130; ++frame) {
    if (frame == 2) textures.Get(kQuadrants, 60, 60);
    textures.EndFrame();
  }
  EXPECT_EQ(textures.textureCount(), 1u);
  EXPECT_EQ(textures.bytes(), 60 * 60 * 4u);
}

}  // namespace
}  // namespace pelloran::testing
