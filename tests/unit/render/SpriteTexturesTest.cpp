#include <gtest/gtest.h>

#include <vector>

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

// A scene's character frames are rasterised ahead and must still be there when a cheer
// shows them, however long they wait; once the scene is gone they go like any other.
TEST_F(SpriteTexturesTest, PreparedRastersOutlastTheBudgetUntilReleased) {
  sdl::SpriteTextures textures(sdl(), false, 100 * 100 * 4);  // prepared ones may hold half of it
  textures.Prepare(kQuadrants, 50, 50);
  textures.Prepare(kQuadrants, 60, 60);  // beyond half the budget: rasterised when it shows
  textures.Prepare(kQuadrants, 50, 50);
  EXPECT_EQ(textures.rasterCount(), 1u);
  textures.Get(kQuadrants, 90, 90);  // over the budget now
  for (int frame = 0; frame < 130; ++frame) textures.EndFrame();
  EXPECT_EQ(textures.textureCount(), 1u);
  EXPECT_TRUE(textures.Ready(kQuadrants, 50, 50));

  textures.ReleasePrepared();
  for (int frame = 0; frame < 130; ++frame) {
    textures.Get(kQuadrants, 90, 90);
    textures.EndFrame();
  }
  EXPECT_FALSE(textures.Ready(kQuadrants, 50, 50));
  textures.Prepare(kQuadrants, 50, 50);
  EXPECT_TRUE(textures.Ready(kQuadrants, 50, 50));
  EXPECT_EQ(textures.rasterCount(), 4u);
}

// librsvg needs milliseconds for a character's frame: sizes that settled are rasterised
// only as far as a frame has room (one character's frame, 330 x 330 pixels), a larger one
// once it has stayed half a second, so a tween's passing sizes never pile up in one frame.
TEST_F(SpriteTexturesTest, SettledSizesAreRasterisedAsFarAsAFrameHasRoom) {
  sdl::SpriteTextures textures(sdl(), true);
  const int owners[3] = {};
  for (const void* owner : {&owners[0], &owners[1], &owners[2]}) textures.Get(kQuadrants, 100, 100, owner);
  textures.EndFrame();
  std::vector<size_t> rasters;
  for (int frame = 0; frame < 40; ++frame) {
    textures.Get(kQuadrants, 320, 320, &owners[0]);  // each fits a frame, not both
    textures.Get(kQuadrants, 321, 321, &owners[1]);
    textures.Get(kQuadrants, 600, 200, &owners[2]);  // larger than a frame's room
    textures.EndFrame();
    rasters.push_back(textures.rasterCount());
  }
  EXPECT_EQ(rasters[1], 1u);  // held for two frames: not yet
  EXPECT_EQ(rasters[2], 2u);  // held for three: the first, and no room for the second
  EXPECT_EQ(rasters[3], 3u);
  EXPECT_EQ(rasters[28], 3u);
  EXPECT_EQ(rasters[29], 4u);  // held for half a second: rasterised whatever it costs
  EXPECT_TRUE(textures.Ready(kQuadrants, 600, 200));
}

}  // namespace
}  // namespace pelloran::testing
