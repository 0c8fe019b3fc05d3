#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/sdl/BackKey.h"
#include "platform/sdl/HeadlessCanvas.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

constexpr double kFrame = 1.0 / 60;

// How two frames differ: the pixels that differ at all, and the largest difference of a channel.
struct Difference {
  int pixels = 0;
  int worst = 0;
};

Difference Compare(const SDL_Surface& a, const SDL_Surface& b) {
  Difference d;
  for (int y = 0; y < a.h; ++y) {
    const auto* rowA = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(a.pixels) + y * a.pitch);
    const auto* rowB = reinterpret_cast<const uint32_t*>(static_cast<const unsigned char*>(b.pixels) + y * b.pitch);
    for (int x = 0; x < a.w; ++x) {
      if (((rowA[x] ^ rowB[x]) & 0xFFFFFF) == 0) continue;
      ++d.pixels;
      for (int shift : {0, 8, 16})
        d.worst = std::max(d.worst, std::abs(static_cast<int>((rowA[x] >> shift) & 0xFF) -
                                             static_cast<int>((rowB[x] >> shift) & 0xFF)));
    }
  }
  return d;
}

// The game played as the window draws it, only what changed drawn again over the
// last frame, against the same frames drawn whole on a canvas of their own.
class DamageDraw : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::string error;
    window_ = sdl::HeadlessCanvas::Create(360, 640, &error);
    ASSERT_TRUE(window_) << error;
    whole_ = sdl::HeadlessCanvas::Create(360, 640, &error);
    ASSERT_TRUE(whole_) << error;
  }
  void TearDown() override {
    window_.reset();
    whole_.reset();
    EngineFixture::TearDown();
  }
  // Runs frames, each drawn both ways, and expects them alike.
  void Frames(int count, const std::string& what) {
    for (int i = 0; i < count; ++i) {
      Advance(kFrame);
      if (window_->DrawIfChanged()) partly_ += !window_->renderer().lastDamage().empty();
      layered_ += window_->renderer().layeredItems() > 0;
      whole_->Draw();
      const Difference d = Compare(window_->surface(), whole_->surface());
      ASSERT_EQ(d.pixels, 0) << what << ", frame " << i << ": channels differ by up to " << d.worst;
    }
  }
  void Tap(const std::string& path) { ASSERT_EQ(Request({{"cmd", "tap"}, {"path", path}})["ok"], true) << path; }

  std::unique_ptr<sdl::HeadlessCanvas> window_, whole_;
  int partly_ = 0, layered_ = 0;
};

TEST_F(DamageDraw, PlayedFramesLookAsIfDrawnWhole) {
  LoadScene("MainScene");
  Frames(20, "the menu");
  Tap("MainMenuScreen/Games/Game1");
  Frames(60, "the change to the first game and its information popup");
  ASSERT_TRUE(sdl::PressBackKey());
  Frames(20, "the popup closing over the board");
  Request({{"cmd", "call"}, {"name", "StatusGold.SetCoinCount"}, {"args", {100000}}});
  for (int box = 0; box < 15; ++box) {
    Tap("Game/Board/Box" + std::to_string(box));
    Frames(8, "the board played, box " + std::to_string(box));
  }
  Frames(60, "wins paid and the board reset");
  EXPECT_GT(partly_, 0) << "no frame was drawn only in part";
  EXPECT_GT(layered_, 0) << "no frame was drawn from the layer of still items";
}

}  // namespace
}  // namespace pelloran::testing
